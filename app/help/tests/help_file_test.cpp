// The help file as the help viewer shows it: it opens at its topics, every link leads
// somewhere, and the windows, options and messages are named as Verbex names them.
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// Loads the help file into a QTextDocument for each test and gathers the names that can be jumped
// to and the links that jump. Both are sets, so a link used ten times counts once.
class HelpFileTest : public ::testing::Test {
protected:
    // An ASSERT that fails here ends SetUp, and googletest then skips the test body, so no test
    // runs on a half-loaded document.
    void SetUp() override {
        QFile file(QStringLiteral(VERBEX_HELP_FILE));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The decoder remembers bad bytes, where QString::fromUtf8 would replace them silently.
        // The conversion sets the flag, so it is read after html has been built.
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString html = utf8.decode(bytes);
        ASSERT_FALSE(utf8.hasError()) << "the help file is not valid UTF-8";
        document_.setHtml(html);
        // Anchors are properties of a fragment's character format, so finding them means looking
        // at every fragment of every block.
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                for (const QString& name : format.anchorNames())
                    anchors_.insert(name);
                // A named target can be an anchor with no href, and that is not a link.
                if (format.isAnchor() && !format.anchorHref().isEmpty())
                    links_.insert(format.anchorHref());
            }
        }
        text_ = document_.toPlainText();
    }

    QTextDocument document_;
    QSet<QString> anchors_;
    QSet<QString> links_;
    QString text_;
};

// Checks both directions: each link has a target, and each target except topics is linked from
// somewhere in the document.
TEST_F(HelpFileTest, OpensAtItsTopicsAndEveryLinkLeadsToATopic) {
    EXPECT_TRUE(anchors_.contains(QStringLiteral("topics")));
    // With no links the loop below would check nothing and pass; at least 21 different ones must
    // be found.
    EXPECT_GT(links_.size(), 20);
    for (const QString& link : links_) {
        // mid(1) below drops the first character, which is right only for a leading #: "#topics"
        // becomes "topics". A link out of the document fails here and ends the test.
        ASSERT_TRUE(link.startsWith(u'#')) << link.toStdString();
        EXPECT_TRUE(anchors_.contains(link.mid(1))) << "no topic for " << link.toStdString();
    }
    // Every topic is listed in the table of contents.
    for (const QString& anchor : anchors_)
        EXPECT_TRUE(anchor == QStringLiteral("topics") || links_.contains(u'#' + anchor))
            << anchor.toStdString();
}

TEST_F(HelpFileTest, NamesWindowsOptionsAndMessagesExactly) {
    const char* const names[] = {
        // Window captions.
        "Verbex Variable Edit", "Trovex", "Verbex File Selection", "Verbex Compare",
        "Verbex Text Compare - Variable Entry",
        // Main-window options, as their boxes read.
        "Word 95", "Match Wildcards (Doc/Mod)", "Match Sounds Like (Doc)", "Match Case (Doc)",
        "Match Whole Word (Doc/Mod)", "Match All Variations (Doc 97/only)", "Use Find File Results",
        "Highlight Matches Red (Doc)", "Clear Highlighting (Doc)", "Save\u00a0 Document (Doc/Mod))",
        "Search/ Replace (Doc/Mod)",
        // Main-window menu commands.
        "Open Document", "Open Word Window", "Print Setup", "Find File", "MultiFile", "Edit Search",
        "Clear List", "Scan Documents", "Scan Modules", "Compare Files", "Help File", "About",
        // Other windows' commands and controls.
        "Open...", "Save Matches", "Delete Entry", "Delete All", "Copy All", "Select Files",
        "Binary Compare", "Document Compare", "Text Compare", "Exit and Start Compare",
        "Convert to Upper Case", "By line", "By document", "Ignore spaces", "Start at record #",
        "End at column #", "Percentage Match",
        // Report lines and messages.
        "Verbex Processing Begun at\u00a0 ", "Processing Ended at\u00a0 ", "Document is ",
        "Please pick a file to process", "Error on open of variable file",
        "You closed the document", "Can't open variable file.", "Search File Saved",
        "Error in saving search file", "You must specify a filename", "Filename is Too Long",
        "No files found", "File saved to scan.txt", "Nothing to save", "File sent to printer",
        "File is empty", "Files have not be selected", "Error on binary compare",
        "Choose between Line or Document", "Choose between 25%, 50% and 75%",
        "Error on open of file(s)", "Non-match at ", "Line match below 25%", "Blank or at EOF",
        "Blank or EOF", "Total errors found = ", "File matched",
        "Documents as specified matched at ", "File has no text lines, is binary, or empty",
        // Files.
        "excprt", "scan.txt", "VERBEX.hlp"};
    // The viewer shows a no-break space as a blank; the file uses one to keep double blanks.
    const QString raw = document_.toRawText();
    // The search is case-sensitive and finds a name inside longer text too. A name split over two
    // paragraphs is not found, as the raw text has a separator there. EXPECT goes on after a miss,
    // so one run lists every missing name.
    for (const char* name : names)
        EXPECT_TRUE(raw.contains(QString::fromUtf8(name))) << name;
}

} // namespace
