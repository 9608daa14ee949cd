// Inputs that must neither stop a scan nor mislead it: terms outside the basic plane, wildcard
// patterns Word rejects or that backtrack without end, a term file with other line ends, one
// that is no regular file or holds one huge line, and Word running out of memory.
#include "scan/scan_documents.h"

#include "scan/tests/scan_fixture.h"
#include "wordproc/tests/test_files.h"
#include "wordproc/wordproc.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace scan {
namespace {

using session::Option;
using testing::ScanFixture;

QString stoppedLine(const QString& term, const QString& document) {
    return QStringLiteral("Search for ") + term + QStringLiteral(" in ") + document +
           QStringLiteral(" stopped: ");
}

class ScanInputs : public ::testing::Test, public ScanFixture {
protected:
    ScanInputs() { automation = &processor; }

    // A one-paragraph .docx with `text`, in the picker's list.
    QString pickDocx(const QString& name, const QString& text) {
        const QString path = folder.filePath(name);
        wordproc::testing::writeBytes(
            path,
            wordproc::testing::makeDocx(QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">") +
                                        text + QStringLiteral("</w:t></w:r></w:p>")));
        picker.lines.append(path);
        return path;
    }
    void writeTermBytes(const QByteArray& bytes) {
        wordproc::testing::writeBytes(termFile(), bytes);
    }
    void scan() {
        ScanEnvironment e = env();
        scanDocuments(e);
    }

    wordproc::WordProcessor processor;
};

TEST_F(ScanInputs, TermsOutsideTheBasicPlaneAreSearchedLikeAnyOther) {
    // An emoji, a CJK Extension B ideograph and a mathematical letter, each a surrogate pair.
    const QString smile = QStringLiteral("\U0001F600");
    const QString cjk = QStringLiteral("\U0002000B");
    const QString math = QStringLiteral("\U0001D400x");
    writeTerms({smile, cjk, math, QStringLiteral("absent\U0001F601")});
    const QString doc = pickDocx(QStringLiteral("wide.docx"), QStringLiteral("smile ") + smile +
                                                                  QStringLiteral(" and ") + cjk +
                                                                  QStringLiteral(" and ") + math);
    for (const bool word95 : {false, true}) {
        SCOPED_TRACE(word95 ? "Word 95" : "Word 97");
        list1.clear();
        check(Option::ChkWord95, word95);
        scan();
        EXPECT_TRUE(services.messageBox.shown.isEmpty());
        EXPECT_EQ(list1.lines, block(doc, {smile, cjk, math}));
    }
    // As wildcard patterns too: the characters, a class of them and "?" over one of them.
    writeTerms({smile, QStringLiteral("[\U0001F600-\U0001F602]"), QStringLiteral("<?>")});
    check(Option::ChkWord95, false);
    check(Option::ChkWildcards);
    list1.clear();
    scan();
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    EXPECT_EQ(list1.lines, block(doc, {smile, QStringLiteral("[\U0001F600-\U0001F602]"),
                                       QStringLiteral("<?>")}));
}

TEST_F(ScanInputs, ARejectedPatternSkipsThatTermWithALineAndTheScanGoesOn) {
    writeTerms({QStringLiteral("[z-a]"), QStringLiteral("here"), QStringLiteral("(ab")});
    const QString first = pickDocx(QStringLiteral("first.docx"), QStringLiteral("here we are"));
    const QString second = pickDocx(QStringLiteral("second.docx"), QStringLiteral("and here"));
    check(Option::ChkWildcards);
    for (const bool word95 : {false, true}) {
        SCOPED_TRACE(word95 ? "Word 95" : "Word 97");
        list1.clear();
        check(Option::ChkWord95, word95);
        scan();
        EXPECT_TRUE(services.messageBox.shown.isEmpty()) << "no abort";
        ASSERT_EQ(list1.lines.size(), 14);
        for (const int at : {0, 7}) {
            const QString doc = at == 0 ? first : second;
            EXPECT_EQ(list1.lines[at + 1], QStringLiteral("Document is ") + doc);
            EXPECT_TRUE(list1.lines[at + 2].startsWith(stoppedLine(QStringLiteral("[z-a]"), doc)));
            EXPECT_TRUE(list1.lines[at + 2].contains(QStringLiteral("backwards")));
            EXPECT_EQ(list1.lines[at + 3], QStringLiteral("Found here in ") + doc);
            EXPECT_TRUE(list1.lines[at + 4].startsWith(stoppedLine(QStringLiteral("(ab"), doc)));
            EXPECT_TRUE(list1.lines[at + 5].startsWith(QStringLiteral("Processing Ended at  ")));
        }
    }
}

TEST_F(ScanInputs, NestedRepeatsFindWhatTheyMatch) {
    // Twenty a's before the match: "(a@)@b" backtracks exponentially over them when written
    // as it stands.
    writeTerms({QStringLiteral("(a@)@b"), QStringLiteral("([a-c]@)@d"), QStringLiteral("(?@)@z")});
    const QString doc =
        pickDocx(QStringLiteral("runs.docx"), QString(20, u'a') + QStringLiteral(" c ab ") +
                                                  QString(24, u'c') + QStringLiteral(" bd yz"));
    check(Option::ChkWildcards);
    check(Option::ChkMakeBold);
    check(Option::ChkSave);
    scan();
    EXPECT_EQ(list1.lines, block(doc, {QStringLiteral("(a@)@b"), QStringLiteral("([a-c]@)@d"),
                                       QStringLiteral("(?@)@z")}));
}

TEST_F(ScanInputs, APatternThatExhaustsTheBoundSaysSoInsteadOfNotFound) {
    // Nested repeats of a group of two items: no rewriting makes this cheap.
    const QString costly = QStringLiteral("(?@a)@b");
    writeTerms({costly, QStringLiteral("tail")});
    const QString doc =
        pickDocx(QStringLiteral("long.docx"), QString(40, u'a') + QStringLiteral(" tail b"));
    check(Option::ChkWildcards);
    scan();
    ASSERT_EQ(list1.lines.size(), 6);
    EXPECT_TRUE(list1.lines[2].startsWith(stoppedLine(costly, doc)))
        << list1.lines[2].toStdString();
    EXPECT_TRUE(list1.lines[2].contains(QStringLiteral("backtracking")));
    EXPECT_EQ(list1.lines[3], QStringLiteral("Found tail in ") + doc);
}

TEST_F(ScanInputs, EveryLineEndEndsATermLine) {
    const QString doc = pickDocx(QStringLiteral("ends.docx"), QStringLiteral("one two three four"));
    writeTermBytes("one\ntwo\r\nthree\rfour\n\n");
    scan();
    EXPECT_EQ(list1.lines, block(doc, {QStringLiteral("one"), QStringLiteral("two"),
                                       QStringLiteral("three"), QStringLiteral("four")}));
}

TEST_F(ScanInputs, ATermFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
    pickDocx(QStringLiteral("any.docx"), QStringLiteral("text"));
    // A FIFO nobody writes would block the open for ever; /dev/zero never ends.
    ASSERT_EQ(::mkfifo(QFile::encodeName(termFile()).constData(), 0600), 0);
    for (const QString& special : {termFile(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(special.toStdString());
        services.messageBox.shown.clear();
        list1.clear();
        ScanEnvironment e = env();
        e.termFile = special;
        scanDocuments(e);
        ASSERT_EQ(services.messageBox.shown.size(), 1);
        EXPECT_EQ(services.messageBox.shown[0].text,
                  QStringLiteral("Error on open of variable file"));
        EXPECT_TRUE(list1.lines.isEmpty());
    }
}

TEST_F(ScanInputs, ATermTooLongForTheFindIsRefusedWithItsLineNumber) {
    const QString doc = pickDocx(QStringLiteral("short.docx"), QStringLiteral("short words"));
    // Line 2 is one huge line (8 MB): refused by number, its text never held as a term.
    QByteArray bytes = "short\r\n";
    bytes += QByteArray(8 * 1024 * 1024, 'x');
    bytes += "\r\n" + QByteArray(300, 'y') + " replacement\r\nwords\r\n";
    writeTermBytes(bytes);
    scan();
    ASSERT_GE(list1.lines.size(), 2);
    EXPECT_TRUE(list1.lines[0].startsWith(QStringLiteral("Line 2 of the search-term file")))
        << list1.lines[0].toStdString();
    EXPECT_TRUE(list1.lines[1].startsWith(QStringLiteral("Line 3 of the search-term file")));
    EXPECT_TRUE(list1.lines[1].contains(QStringLiteral("255")));
    EXPECT_EQ(list1.lines.mid(2), block(doc, {QStringLiteral("short"), QStringLiteral("words")}));
}

} // namespace
} // namespace scan
