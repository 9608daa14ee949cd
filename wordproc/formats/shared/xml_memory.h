// Where the parsed form of a large XML part lives. pugixml keeps a document's nodes in pages of
// a few kilobytes from the heap; for a part of many megabytes parsed on a worker thread those
// pages stay in that thread's heap once the document lets them go, and after a long scan every
// thread that ever parsed such a part holds as much again. While an XmlPartMemory is alive on
// a thread, what pugixml allocates on that thread comes from a mapping of its own instead. Once
// every block of it has been freed (on any thread) the mapping is kept for the next large part
// when none is kept yet, and otherwise goes back to the system: what a scan keeps of large
// parts it let go is one part's worth, however many threads parse.
#pragma once

#include <cstddef>

namespace wordproc {

class XmlPartMemory {
public:
    // Parts smaller than this are parsed in the heap, as usual.
    static constexpr std::size_t kSmallestPart = 4 * 1024 * 1024;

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
    // Whether an emptied mapping is kept for the next large part.
    static bool keepsSpare();

    struct Region;

private:
    Region* region_ = nullptr;
    Region* previous_ = nullptr;
};

} // namespace wordproc
