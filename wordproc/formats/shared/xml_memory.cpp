#include "wordproc/formats/shared/xml_memory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace wordproc {

// A mapping handed out from its start. Blocks freed in it are only counted; once its parse is
// over and the count is back to zero, it is emptied as a whole.
struct XmlPartMemory::Region {
    char* begin = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t touched = 0; // the most ever handed out: what is resident once emptied
    std::size_t liveBlocks = 0;
    bool parsing = true;
};

namespace {

using Region = XmlPartMemory::Region;

constexpr std::size_t kAlignment = alignof(std::max_align_t);
// Address space set aside per byte of XML. pugixml's nodes take a few times the text (about 16
// times for the densest XML, a four-byte tag per node); pages never touched cost nothing.
constexpr std::size_t kRoomPerXmlByte = 24;

std::mutex regionsMutex;
// Never destroyed: pugixml may free blocks while other statics are destroyed, and the spares kept
// to the end are still held, not leaked. Both under regionsMutex.
std::vector<Region*>& regions = *new std::vector<Region*>; // in use
std::vector<Region*>& spares = *new std::vector<Region*>;  // emptied, kept, largest first
std::atomic<int> regionCount{0}; // regions.size(), read by every free without the lock
thread_local Region* parsingIn = nullptr;

Region* mapRegion(std::size_t capacity) {
#if defined(__unix__) && defined(MAP_ANONYMOUS)
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_NORESERVE)
    flags |= MAP_NORESERVE;
#endif
    void* memory = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    auto* region = new Region;
    region->begin = static_cast<char*>(memory);
    region->capacity = capacity;
    return region;
#else
    (void)capacity;
    return nullptr;
#endif
}

void unmapRegions(const std::vector<Region*>& given) {
    for (Region* region : given) {
#if defined(__unix__) && defined(MAP_ANONYMOUS)
        munmap(region->begin, region->capacity);
#endif
        delete region;
    }
}

// The smallest spare of at least `capacity` bytes, made ready to be parsed into, or null; under
// the lock. The spares are kept largest first.
Region* takeSpare(std::size_t capacity) {
    const auto fits =
        std::find_if(spares.rbegin(), spares.rend(),
                     [capacity](const Region* region) { return region->capacity >= capacity; });
    if (fits == spares.rend())
        return nullptr;
    Region* region = *fits;
    spares.erase(std::next(fits).base());
    region->used = 0;
    region->parsing = true;
    return region;
}

std::size_t touchedBySpares() {
    std::size_t bytes = 0;
    for (const Region* region : spares)
        bytes += region->touched;
    return bytes;
}

// Takes an emptied region out of use and keeps it as a spare; while the spares hold more than
// XmlPartMemory::kSpareBytes, the smallest goes (the largest is always kept). Returns the
// regions to give back to the system; under the lock.
std::vector<Region*> empty(Region* region) {
    regions.erase(std::find(regions.begin(), regions.end(), region));
    regionCount.fetch_sub(1);
    region->touched = std::max(region->touched, region->used);
    const auto larger = [](const Region* a, const Region* b) { return a->capacity > b->capacity; };
    spares.insert(std::upper_bound(spares.begin(), spares.end(), region, larger), region);
    std::vector<Region*> givenBack;
    while (spares.size() > 1 && touchedBySpares() > XmlPartMemory::kSpareBytes) {
        givenBack.push_back(spares.back());
        spares.pop_back();
    }
    return givenBack;
}

void* allocate(std::size_t size) {
    if (Region* region = parsingIn) {
        const std::size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
        std::lock_guard lock(regionsMutex);
        if (rounded >= size && rounded <= region->capacity - region->used) {
            void* block = region->begin + region->used;
            region->used += rounded;
            ++region->liveBlocks;
            return block;
        }
    }
    return std::malloc(size);
}

// Counts `block` freed when it lies in a region in use: true when it does. `givenBack` gets
// the regions to unmap when that was the region's last block.
bool freedInRegion(const void* block, std::vector<Region*>& givenBack) {
    const char* at = static_cast<const char*>(block);
    std::lock_guard lock(regionsMutex);
    const auto found = std::find_if(regions.begin(), regions.end(), [at](Region* region) {
        return at >= region->begin && at < region->begin + region->capacity;
    });
    if (found == regions.end())
        return false;
    Region* region = *found;
    if (--region->liveBlocks == 0 && !region->parsing)
        givenBack = empty(region);
    return true;
}

void deallocate(void* block) {
    if (regionCount.load() > 0) {
        std::vector<Region*> givenBack;
        const bool inRegion = freedInRegion(block, givenBack);
        unmapRegions(givenBack);
        if (inRegion)
            return;
    }
    std::free(block);
}

// Installed before main. A block outside every region is the heap's, as with pugixml's own
// functions, so what was allocated before they were installed is freed alike.
[[maybe_unused]] const bool installed = [] {
    pugi::set_memory_management_functions(allocate, deallocate);
    return true;
}();

} // namespace

XmlPartMemory::XmlPartMemory(std::size_t xmlBytes) : previous_(parsingIn) {
    if (xmlBytes < kSmallestPart || xmlBytes > SIZE_MAX / kRoomPerXmlByte)
        return;
    const std::size_t capacity = xmlBytes * kRoomPerXmlByte;
    {
        std::lock_guard lock(regionsMutex);
        region_ = takeSpare(capacity);
    }
    if (!region_)
        region_ = mapRegion(capacity);
    if (!region_)
        return;
    {
        std::lock_guard lock(regionsMutex);
        regions.push_back(region_);
        regionCount.fetch_add(1);
    }
    parsingIn = region_;
}

XmlPartMemory::~XmlPartMemory() {
    if (!region_)
        return;
    parsingIn = previous_;
    std::vector<Region*> givenBack;
    {
        std::lock_guard lock(regionsMutex);
        region_->parsing = false;
        if (region_->liveBlocks == 0)
            givenBack = empty(region_);
    }
    unmapRegions(givenBack);
}

int XmlPartMemory::regionsInUse() {
    return regionCount.load();
}

std::size_t XmlPartMemory::bytesInUse() {
    std::lock_guard lock(regionsMutex);
    std::size_t bytes = 0;
    for (const Region* region : regions)
        bytes += region->used;
    return bytes;
}

int XmlPartMemory::sparesKept() {
    std::lock_guard lock(regionsMutex);
    return int(spares.size());
}

std::size_t XmlPartMemory::spareBytes() {
    std::lock_guard lock(regionsMutex);
    return touchedBySpares();
}

} // namespace wordproc
