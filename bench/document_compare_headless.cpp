// Runs the word processor's document compare without a window, for timing next to wdiff(1)
// and git's word diff:
//   document_compare_headless FILE1 FILE2 [OUT.docx]
// opens both files as the word processor does, compares them, prints the change count, and
// writes the compared document as a .docx with tracked changes when OUT.docx is given.
// Exit status 0 when the documents agree, 1 when they differ, 2 on failure.
#include "word/word.h"
#include "wordproc/compare/revisions_docx.h"
#include "wordproc/compare/story_compare.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/formats/format_backend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: document_compare_headless FILE1 FILE2 [OUT.docx]\n");
        return 2;
    }
    try {
        const auto first = wordproc::OpenDocument::load(QString::fromLocal8Bit(argv[1]));
        const auto second = wordproc::OpenDocument::load(QString::fromLocal8Bit(argv[2]));
        const wordproc::ComparedDocument compared =
            wordproc::compareStories(first->story(), second->story(), QDateTime::currentDateTime());
        std::printf("%d changes\n", compared.changeCount);
        if (argc == 4) {
            QFile out(QString::fromLocal8Bit(argv[3]));
            const QByteArray bytes = wordproc::revisionsDocx(compared);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                out.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", argv[3]);
                return 2;
            }
        }
        return compared.changeCount == 0 ? 0 : 1;
    } catch (const word::AutomationError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (const wordproc::FormatError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 2;
}
