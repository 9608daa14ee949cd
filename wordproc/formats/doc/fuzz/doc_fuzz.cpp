// Feeds arbitrary bytes to the .doc reader, edits the story it read (highlighting, replacing
// and deleting every third character in turn) and writes it: bad input may only raise
// FormatError, and what is written must read back as the edited story. Input that starts
// like a compound file is opened whole; any other input is taken as the two streams that
// the reader parses (a 4-byte length, the WordDocument stream, then the table stream), as
// mutated compound files rarely get past their container. A Word 6.0/95 WordDocument stream
// is only read, as such documents are never written.
#include "wordproc/formats/doc/doc_document.h"
#include "wordproc/formats/doc/doc_word6.h"
#include "wordproc/formats/doc/doc_writer.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/fuzz/fuzz_edits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace wordproc;
using namespace wordproc::doc;

bool sameStory(const Story& a, const Story& b) {
    if (a.text != b.text || a.runs.size() != b.runs.size())
        return false;
    for (qsizetype i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].start != b.runs[i].start || a.runs[i].length != b.runs[i].length ||
            !(a.runs[i].format == b.runs[i].format))
            return false;
    return true;
}

void fuzzWholeFile(const QByteArray& bytes) {
    DocDocument document(bytes);
    if (document.serialize() != bytes) // unchanged: the file as it was
        std::abort();
    document.apply(fuzzing::editsFor(document.story(), QStringLiteral("x\ty")));
    const QByteArray saved = document.serialize(); // reads itself back
    DocDocument reread(saved);
    if (!sameStory(reread.story(), document.story()))
        std::abort();
}

void fuzzStreams(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return;
    const quint32 length = quint32(quint8(bytes[0]) | quint8(bytes[1]) << 8 |
                                   quint8(bytes[2]) << 16 | quint32(quint8(bytes[3])) << 24) %
                           quint32(bytes.size() - 3);
    const DocStreams streams{bytes.mid(4, length), bytes.mid(4 + length)};
    if (isWord6Stream(streams.wordDocument)) {
        readWord6Paragraphs(streams.wordDocument);
        return;
    }
    const Fib fib = readFib(streams.wordDocument);
    DocText text = DocText::read(streams.wordDocument, streams.table, fib);
    const MainStory story = makeMainStory(text);
    std::vector<PositionMap> history;
    history.push_back(
        applyStoryEdits(text, story, fuzzing::editsFor(story.story, QStringLiteral("x\ty"))));
    const MainStory edited = makeMainStory(text);
    const DocStreams written = writeStreams(streams, fib, text, history);
    const Fib writtenFib = readFib(written.wordDocument);
    const MainStory reread =
        makeMainStory(DocText::read(written.wordDocument, written.table, writtenFib));
    if (!sameStory(reread.story, edited.story))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            fuzzWholeFile(bytes);
        else
            fuzzStreams(bytes);
    } catch (const FormatError&) {
        // Refused with a reason: what bad input may do.
    }
    return 0;
}
