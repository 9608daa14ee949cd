// Runs the compare engines without a window, for timing next to cmp(1) and diff(1):
//   compare_headless binary FILE1 FILE2   prints "Match" or "No Match"
//   compare_headless text FILE1 FILE2     prints the text compare's report lines (exact mode)
// Exit status 0 when the files agree, 1 when they differ, 2 on failure.
#include "compare/binary_compare.h"
#include "compare/text_compare_engine.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

class PrintingSink : public compare::ReportSink {
public:
    void report(const QString& text) override {
        std::puts(text.toLocal8Bit().constData());
        last = text;
    }
    void logOnly(const QString&) override {}
    QString last;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4 || (std::strcmp(argv[1], "binary") != 0 && std::strcmp(argv[1], "text") != 0)) {
        std::fprintf(stderr, "usage: compare_headless binary|text FILE1 FILE2\n");
        return 2;
    }
    const QString path1 = QString::fromLocal8Bit(argv[2]);
    const QString path2 = QString::fromLocal8Bit(argv[3]);
    if (std::strcmp(argv[1], "binary") == 0) {
        switch (compare::compareFileBytes(path1, path2)) {
        case compare::ByteCompare::Match:
            std::puts("Match");
            return 0;
        case compare::ByteCompare::NoMatch:
            std::puts("No Match");
            return 1;
        case compare::ByteCompare::Failed:
            std::puts("Error on binary compare");
            return 2;
        }
    }
    PrintingSink sink;
    if (!compare::compareTextFiles(path1, path2, compare::TextCompareSettings{}, sink)) {
        std::puts("Error on open of file(s)");
        return 2;
    }
    return sink.last == QStringLiteral("File matched") ? 0 : 1;
}
