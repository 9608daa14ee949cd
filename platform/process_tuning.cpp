/*
 * Changes process-wide C library state, the heap thresholds and TZ, where the platform offers it.
 */
#include "platform/process_tuning.h"

#include <cstdlib>
#include <ctime>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void tuneForManyDocuments() {
    keepLargeBlocksInTheHeap();
    keepTimeZoneLoaded();
}

void keepLargeBlocksInTheHeap() {
#if defined(__GLIBC__)
    // Setting either threshold also switches off glibc's own dynamic adjustment of them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

void keepTimeZoneLoaded() {
#if defined(__unix__)
    if (std::getenv("TZ") == nullptr)
        setenv("TZ", ":/etc/localtime", 0);
    tzset();
#endif
}

} // namespace platform
