/*
 * Adapts libmwaw to RevengeBackend through a content check and a parse function, leaving the size
 * limit, the rewind between the two calls and exception handling to that class.
 */
#include "wordproc/formats/works/mac_backend.h"

#include "wordproc/formats/works/revenge_reading.h"

#include <libmwaw/libmwaw.hxx>

namespace wordproc {

namespace {

// Word-processor documents that libmwaw can read; drawings, spreadsheets and the like are not
// documents the word processor searches.
bool isTextDocument(librevenge::RVNGInputStream& input) {
    MWAWDocument::Type type = MWAWDocument::MWAW_T_UNKNOWN;
    MWAWDocument::Kind kind = MWAWDocument::MWAW_K_UNKNOWN;
    const MWAWDocument::Confidence confidence =
        MWAWDocument::isFileFormatSupported(&input, type, kind);
    // Encrypted documents count as recognised, so that loading reaches parse and can give the
    // password reason.
    return (confidence == MWAWDocument::MWAW_C_EXCELLENT ||
            confidence == MWAWDocument::MWAW_C_SUPPORTED_ENCRYPTION) &&
           kind == MWAWDocument::MWAW_K_TEXT;
}

QString parse(librevenge::RVNGInputStream& input, librevenge::RVNGTextInterface& collector) {
    switch (MWAWDocument::parse(&input, &collector)) {
    case MWAWDocument::MWAW_R_OK:
        return QString();
    case MWAWDocument::MWAW_R_PASSWORD_MISSMATCH_ERROR:
        return works::passwordReason();
    case MWAWDocument::MWAW_R_OLE_ERROR:
        return works::compoundFileReason();
    // Any other result must give a non-empty reason, since load takes an empty one as success.
    default:
        return works::damagedReason();
    }
}

} // namespace

const FormatBackend& macBackend() {
    // Built once, on the first call, and kept until the program exits, so callers may hold the
    // reference.
    static const works::RevengeBackend backend(
        QStringLiteral("mac"),
        QStringLiteral("The file is not a Macintosh word-processor document."), isTextDocument,
        parse);
    return backend;
}

} // namespace wordproc
