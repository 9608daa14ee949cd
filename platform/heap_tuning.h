// How the C library's heap treats large blocks. A scan allocates and frees buffers of megabytes
// for every document (its file, its XML, its compressed package); left to the defaults, each is
// mapped afresh and every page of it faulted in again, which costs a quarter of the time of
// merely rewriting such documents. Kept in the heap instead, the next document reuses them.
#pragma once

namespace platform {

// Blocks of up to 32 MiB come from the heap, and up to 128 MiB of freed memory stays there before
// it is given back; call once, at the start of the program. No effect where the C library has
// no such settings.
void keepLargeBlocksInTheHeap();

} // namespace platform
