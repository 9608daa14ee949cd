// Compiled search patterns shared by every finder in the process. A scan searches the same
// hundred terms in thousands of documents; compiling and JIT-optimizing each pattern once
// instead of at every find is most of what a find costs on a short document. Safe to use from
// several threads at once (batch scans run word processors on several threads).
#pragma once

#include <QRegularExpression>
#include <QString>

namespace wordproc {

// The expression for `pattern` with `options`, compiled and optimized. An invalid pattern is
// returned as it is (isValid() false, errorString() saying why), cached like any other.
QRegularExpression compiledPattern(const QString& pattern,
                                   QRegularExpression::PatternOptions options);

} // namespace wordproc
