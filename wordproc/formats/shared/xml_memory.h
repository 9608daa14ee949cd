// Where the parsed form of a large XML part lives. pugixml keeps a document's nodes in pages of
// a few kilobytes from the heap; for a part of many megabytes parsed on a worker thread those
// pages stay in that thread's heap once the document lets them go, and after a long scan every
// thread that ever parsed such a part holds as much again. While an XmlPartMemory is alive on
// a thread, what pugixml allocates on that thread comes from a mapping of its own instead. Once
// every block of it has been freed (on any thread) the mapping is kept for the next large parts,
// as the heap keeps memory freed: a fresh mapping costs a page fault for every page touched,
// and with documents read ahead one large part is parsed while the one before is still open.
// What a scan keeps of large parts it let go is bounded, however many threads parse.
#pragma once

#include <cstddef>

namespace wordproc {

class XmlPartMemory {
public:
    // Parts smaller than this are parsed in the heap, as usual.
    static constexpr std::size_t kSmallestPart = 4 * 1024 * 1024;
    // The emptied mappings kept hold at most this many bytes of touched pages (the largest one
    // is kept whatever its size); a larger one is kept before a smaller one.
    static constexpr std::size_t kSpareBytes = 128 * 1024 * 1024;

    // Memory for parsing a part of `xmlBytes` bytes on this thread, until destroyed; none
    // (the heap, as usual) for a small part or where mappings are not available. What does not
    // fit in the mapping comes from the heap too.
    explicit XmlPartMemory(std::size_t xmlBytes);
    ~XmlPartMemory();
    XmlPartMemory(const XmlPartMemory&) = delete;
    XmlPartMemory& operator=(const XmlPartMemory&) = delete;

    // Whether this part got a mapping.
    bool isMapped() const { return region_ != nullptr; }

    // The mappings holding blocks or being parsed into, and the bytes handed out from them.
    static int regionsInUse();
    static std::size_t bytesInUse();
    // How many emptied mappings are kept for the next large parts, and their touched bytes.
    static int sparesKept();
    static std::size_t spareBytes();

    struct Region;

private:
    Region* region_ = nullptr;
    Region* previous_ = nullptr;
};

} // namespace wordproc
