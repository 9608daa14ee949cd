// libFuzzer target: any bytes through the HTML tokenizer (whose tokens must give the input
// back), the story reader and a few edits of the story it found.
#include "wordproc/format_backend.h"
#include "wordproc/fuzz/fuzz_edits.h"
#include "wordproc/html/html_document.h"
#include "wordproc/html/html_tokenizer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const auto& token : wordproc::html::tokenize(input))
        joined += token.bytes(input);
    if (joined != input)
        std::abort();
    const QByteArray bytes(input.data(), qsizetype(size));
    try {
        wordproc::html::HtmlDocument document(bytes);
        if (document.serialize() != bytes)
            std::abort();
        const QList<wordproc::StoryEdit> edits =
            wordproc::fuzzing::editsFor(document.story(), QStringLiteral("<&>\u00E9"));
        document.apply(edits);
        wordproc::html::HtmlDocument again(document.serialize());
        (void)again.story();
    } catch (const wordproc::FormatError&) {
    }
    return 0;
}
