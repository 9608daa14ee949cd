/*
 * Plugs libwps into the word processor through two callbacks: one tells whether the input is a
 * text document, the other sends its content to a text collector. Both run the same libwps
 * examination, and nothing the first finds is kept for the second, so parsing does not depend on
 * recognition having run before. A parse reports its outcome as a string that is empty on success.
 */
#include "wordproc/formats/works/works_backend.h"

#include "wordproc/formats/works/revenge_reading.h"

#include <libwps/libwps.h>

namespace wordproc {

namespace {

struct WpsKind {
    libwps::WPSConfidence confidence = libwps::WPS_CONFIDENCE_NONE;
    libwps::WPSKind kind = libwps::WPS_TEXT;
    libwps::WPSCreator creator = libwps::WPS_MSWORKS;
    bool needsEncoding = false;
};

WpsKind examine(librevenge::RVNGInputStream& input) {
    WpsKind found;
    found.confidence = libwps::WPSDocument::isFileFormatSupported(&input, found.kind, found.creator,
                                                                  found.needsEncoding);
    return found;
}

bool isTextDocument(librevenge::RVNGInputStream& input) {
    const WpsKind found = examine(input);
    // libwps also knows spreadsheets and databases, so confidence alone is not enough: a supported
    // file of another kind is turned down here.
    return found.confidence != libwps::WPS_CONFIDENCE_NONE && found.kind == libwps::WPS_TEXT;
}

// Files that do not name their character set: Write is a Windows program, so Windows-1252;
// for the DOS formats libwps's own choice (a DOS code page) is the right one.
const char* encodingFor(const WpsKind& found) {
    return found.needsEncoding && found.creator == libwps::WPS_MSWRITE ? "CP1252" : "";
}

QString parse(librevenge::RVNGInputStream& input, librevenge::RVNGTextInterface& collector) {
    const WpsKind found = examine(input);
    // The examination reads from this same stream, so parsing has to go back to the first byte.
    input.seek(0, librevenge::RVNG_SEEK_SET);
    switch (libwps::WPSDocument::parse(&input, &collector, "", encodingFor(found))) {
    case libwps::WPS_OK:
        return QString();
    case libwps::WPS_ENCRYPTION_ERROR:
        return works::passwordReason();
    case libwps::WPS_OLE_ERROR:
        return works::compoundFileReason();
    default:
        return works::damagedReason();
    }
}

} // namespace

const FormatBackend& worksBackend() {
    static const works::RevengeBackend backend(
        QStringLiteral("works"),
        QStringLiteral("The file is not a Works or Write word-processor document."), isTextDocument,
        parse);
    return backend;
}

} // namespace wordproc
