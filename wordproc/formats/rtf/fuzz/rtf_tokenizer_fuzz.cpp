// libFuzzer target: any bytes through the RTF tokenizer (whose tokens must give the input
// back), the story reader and a few edits of the story it found.
#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/rtf/rtf_document.h"
#include "wordproc/formats/rtf/rtf_tokenizer.h"
#include "wordproc/formats/shared/fuzz/fuzz_edits.h"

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
        const QList<wordproc::StoryEdit> edits =
            wordproc::fuzzing::editsFor(document.story(), QStringLiteral("{x\\y}\u00E9\u0416 "));
        document.apply(edits);
        const QString expected = document.story().text;
        wordproc::rtf::RtfDocument again(document.serialize());
        if (again.story().text != expected)
            std::abort();
    } catch (const wordproc::FormatError&) {
    }
    return 0;
}
