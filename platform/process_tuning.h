// Settings of the C library that a program working through many documents makes once, at its
// start, before any other thread runs.
#pragma once

namespace platform {

// Both settings below.
void tuneForManyDocuments();

// A scan allocates and frees buffers of megabytes for every document (its file, its XML, its
// compressed package); left to the defaults, each is mapped afresh and every page of it faulted
// in again, which costs a quarter of the time of merely rewriting such documents. Blocks of up
// to 32 MiB now come from the heap, and up to 128 MiB of freed memory stays there before it is
// given back, so the next document reuses them. No effect where the C library has no such
// settings.
void keepLargeBlocksInTheHeap();

// The zip library converts the time of every entry of a package it opens to local time, and
// while TZ is unset the C library looks at /etc/localtime again for each conversion (some
// seventy file-system calls per document). With TZ unset, names that same zone file in TZ, so
// it is read once; a TZ the user set is left as it is.
void keepTimeZoneLoaded();

} // namespace platform
