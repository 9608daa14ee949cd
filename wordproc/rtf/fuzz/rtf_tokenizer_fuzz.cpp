// libFuzzer target: any bytes through the RTF tokenizer (whose tokens must give the input
// back), the story reader and a few edits of the story it found.
#include "wordproc/format_backend.h"
#include "wordproc/rtf/rtf_document.h"
#include "wordproc/rtf/rtf_tokenizer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const auto& token : wordproc::rtf::tokenize(input))
        joined += token.bytes(input);
    if (joined != input)
        std::abort();

    QByteArray bytes = QByteArray("{\\rtf1") + QByteArray(input.data(), qsizetype(size));
    try {
        wordproc::rtf::RtfDocument document(bytes);
        if (document.serialize() != bytes)
            std::abort();
        const qsizetype length = document.story().text.size();
        QList<wordproc::StoryEdit> edits;
        // Every other character of each paragraph: highlighted, replaced, deleted in turn.
        const QString& text = document.story().text;
        for (qsizetype i = 0; i + 1 < length && edits.size() < 64; i += 3) {
            if (text[i] == wordproc::paragraphMark || text[i + 1] == wordproc::paragraphMark)
                continue;
            wordproc::StoryEdit edit;
            edit.start = i;
            edit.end = i + 1;
            switch (edits.size() % 3) {
            case 0:
                edit.format.color = 0xFF0000;
                edit.format.bold = false;
                break;
            case 1:
                edit.replacement = QStringLiteral("{x\\y}\u00E9\u0416 ");
                break;
            default:
                edit.replacement = QString();
                break;
            }
            edits.append(edit);
        }
        document.apply(edits);
        const QString expected = document.story().text;
        wordproc::rtf::RtfDocument again(document.serialize());
        if (again.story().text != expected)
            std::abort();
    } catch (const wordproc::FormatError&) {
    }
    return 0;
}
