// Feeds arbitrary bytes to the .docx reader, then formats and replaces the first stretches
// of its story, and serializes: bad input may only raise FormatError. Input starting with
// '<' goes straight to the main-story parser as document.xml, since mutated zip data
// rarely inflates.
#include "wordproc/formats/docx/docx_backend.h"
#include "wordproc/formats/docx/main_story.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>

namespace {

QList<wordproc::StoryEdit> editsFor(const QString& text) {
    QList<wordproc::StoryEdit> edits;
    qsizetype start = 0;
    // Up to three edits, each inside one paragraph: colour, replace, delete.
    for (int kind = 0; kind < 3 && start < text.size(); ++kind) {
        const qsizetype mark = text.indexOf(QChar(wordproc::paragraphMark), start);
        const qsizetype end = std::min(mark < 0 ? text.size() : mark, start + 3);
        if (end > start + 1) {
            wordproc::StoryEdit edit{start + 1, end, std::nullopt, {}};
            if (kind == 0)
                edit.format = {0xFF0000, false};
            else
                edit.replacement = kind == 1 ? QStringLiteral("x\ty") : QString();
            edits.append(edit);
        }
        start = (mark < 0 ? text.size() : mark) + 1;
    }
    return edits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        if (bytes.startsWith('<')) {
            pugi::xml_document xml;
            if (!xml.load_buffer(bytes.constData(), bytes.size(),
                                 pugi::parse_full | pugi::parse_ws_pcdata))
                return 0;
            wordproc::MainStory story(xml);
            story.apply(editsFor(story.story().text));
            return 0;
        }
        auto document = wordproc::docxBackend().load(bytes, QStringLiteral("fuzz.docx"));
        document->apply(editsFor(document->story().text));
        (void)document->serialize();
    } catch (const wordproc::FormatError&) {
    }
    return 0;
}
