// Feeds arbitrary search texts and stories to the finder with every option: a rejected
// pattern may only raise FindError; nothing may crash or run without bound.
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = input.indexOf(u'\n');
    if (split <= 0)
        return 0;
    wordproc::FindOptions options;
    options.text = input.left(split);
    options.matchCase = data[0] & 1;
    options.wholeWord = data[0] & 2;
    options.wildcards = data[0] & 4;
    options.soundsLike = data[0] & 8;
    options.allWordForms = data[0] & 16;
    QString story = input.mid(split + 1);
    story.replace(u'\n', u'\r');
    story += u'\r';
    try {
        const wordproc::Finder finder(options);
        const QList<wordproc::Match> matches = finder.all(story, 0, story.size());
        (void)finder.next(story, story.size() / 2, story.size());
        (void)finder.previous(story, 0, story.size() / 2);
        (void)wordproc::replacementEdits(story, matches, options,
                                         {QStringLiteral("\\1^&x"), {6, false}, true});
    } catch (const wordproc::FindError&) {
    }
    return 0;
}
