// Where the benchmarks that need real documents find them: the folder given at configure time
// with -DVERBEX_CORPUS_DIR=<folder> (holding docx/, rtf/, odt/, htm/). Without it those
// benchmarks skip with kNoCorpus instead of failing.
#pragma once

#include <QString>

namespace bench {

inline constexpr const char* kNoCorpus = "skipped: set VERBEX_CORPUS_DIR";

// The corpus file at `relative` ("docx/a.docx"), or an empty path when no corpus was given.
inline QString corpusPath(const QString& relative) {
    const QString root = QStringLiteral(VERBEX_CORPUS_DIR);
    return root.isEmpty() ? QString() : root + u'/' + relative;
}

} // namespace bench
