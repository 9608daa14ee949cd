// The least any correct in-place tool must do to a .docx: unzip it, parse its document.xml
// with pugixml, write the XML out and re-zip it (the other entries copied as they are, the
// part deflated by zlib, libzip's own compressor, at level 6: the size Verbex's saves give, which
// they reach faster with libdeflate), then write the file. The scan benchmarks time it beside
// the scan of the same documents and print the ratio.
#pragma once

#include <QStringList>

namespace bench {

enum class FloorWrite {
    Plain, // the file overwritten in place
    Safe,  // as every save of Verbex: a flushed temporary renamed over the file, folder flushed
};

// Rewrites every file of `paths` in place as described; returns how many it could not.
int floorRewrite(const QStringList& paths, FloorWrite write = FloorWrite::Plain);

} // namespace bench
