// The WordprocessingML backend on real documents and on small packages that show one
// fault each: what the main story holds, formatting and replacing across runs, saving only
// what changed, and every kind of bad input failing cleanly.
#include "word/word.h"
#include "wordproc/engine/open_document.h"
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"
#include "wordproc/formats/docx/docx_backend.h"
#include "wordproc/formats/shared/compound_file.h"
#include "wordproc/formats/shared/xml_memory.h"
#include "wordproc/tests/test_files.h"

#include <QFileInfo>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <zip.h>

using namespace wordproc;
using namespace wordproc::testing;

namespace {

// Runs the finder over the whole story, with options left at their defaults apart from the text
// and the wildcard switch. The matches come back as story offsets, so they can go straight to
// colorAt or replacementEdits as long as the story text has not changed since.
QList<Match> findAll(const OpenDocument& document, const QString& text, bool wildcards = false) {
    FindOptions options;
    options.text = text;
    options.wildcards = wildcards;
    return Finder(options).all(document.story().text, 0, document.storyLength());
}

// The colour shown at a story position.
std::optional<QRgb> colorAt(const Story& story, qsizetype position) {
    // A run covers the half-open range from start to start + length, so a position on the boundary
    // of two runs belongs to the later one.
    for (const StoryRun& run : story.runs)
        if (run.start <= position && position < run.start + run.length)
            return run.format.color;
    // A position outside the runs gives no colour instead of failing. A caller may therefore ask
    // for match.start - 1 even when the match starts at 0: the lookup of -1 ends here and differs
    // from any real colour.
    return std::nullopt;
}

// Recolours the occurrences of a term without giving new text. The colour passed as 6 is read back
// as 0xFF0000 by the tests below.
void highlight(OpenDocument& document, const QString& term) {
    FindOptions options;
    options.text = term;
    // The matches and the text handed to replacementEdits must describe the same state of the
    // story, so both are taken before apply changes anything.
    const QList<Match> matches = findAll(document, term);
    document.apply(replacementEdits(document.story().text, matches, options,
                                    {QString(), {6, std::nullopt}, true}));
}

// One corpus file with a phrase that must be found and, optionally, one that must not. Leaving
// `absent` as {} skips the second check.
struct StoryCase {
    const char* file;
    QString present; // found in the main story
    QString absent;  // text the file holds outside the main story
};

// Test output names the case, not its bytes.
void PrintTo(const StoryCase& c, std::ostream* os) {
    *os << c.file << " holds \"" << c.present.toStdString() << '"';
}

class MainStoryCases : public ::testing::TestWithParam<StoryCase> {};

// Loads the file through OpenDocument, so the case covers the package reader and the story index
// together. The phrases may span several runs, since the search works on the joined paragraph
// text.
TEST_P(MainStoryCases, HoldsWhatWordsContentCovers) {
    const StoryCase& c = GetParam();
    const auto document = OpenDocument::load(fixture(c.file));
    EXPECT_EQ(findAll(*document, c.present).size() > 0, true)
        << c.file << ": " << c.present.toStdString();
    // Only cases that name excluded text make the negative check; an empty phrase has nothing to
    // look for.
    if (!c.absent.isEmpty()) {
        EXPECT_TRUE(findAll(*document, c.absent).isEmpty())
            << c.file << ": " << c.absent.toStdString();
    }
}

// Each case stands for one structure that the index has to walk through or leave out. The file
// name becomes the test name, so a file can appear once here: GoogleTest rejects duplicate names
// within a suite.
INSTANTIATE_TEST_SUITE_P(
    Corpus, MainStoryCases,
    ::testing::Values(
        // One paragraph split over 173 runs: a match spans many of them.
        StoryCase{"poi_WithGIF.docx", "consetetur sadipscing elitr", {}},
        StoryCase{"pydocx_par-hyperlinks.docx", "the first one here, the second one", {}},
        // Tracked changes: inserted text counts, deleted text does not.
        StoryCase{"poi_58067.docx", "where one word is deleted", "where one word is not deleted"},
        // Nested tables.
        StoryCase{"pydocx_blk-paras-and-tables.docx", "Between", {}},
        // A field's result counts, its code does not.
        StoryCase{"poi_FieldCodes.docx", "16 June 2010", "DATE"},
        // Content controls.
        StoryCase{"poi_60316.docx", "References are available upon request", {}}),
    [](const auto& info) {
        // GoogleTest does not accept dots or hyphens in a parameter name, so
        // "pydocx_par-hyperlinks.docx" becomes "pydocx_par_hyperlinks_docx".
        std::string name = info.param.file;
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A search and the exact number of matches it must give. `name` also becomes the test name after
// its spaces are replaced, so it should hold only letters, digits and spaces and be unique in the
// suite.
struct CorpusFind {
    const char* name;
    const char* file;
    FindOptions options;
    int expected;
};

void PrintTo(const CorpusFind& c, std::ostream* os) {
    *os << c.name;
}

// Sets the three switches explicitly, so the expected counts do not depend on the defaults of
// FindOptions. The flags are positional: case, whole word, wildcards.
FindOptions corpusOptions(const char* text, bool matchCase, bool wholeWord, bool wildcards) {
    FindOptions options;
    options.text = QString::fromUtf8(text);
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    options.wildcards = wildcards;
    return options;
}

class CorpusFinds : public ::testing::TestWithParam<CorpusFind> {};

// Compares the exact count, so a case expecting 0 is a real check as well: "LOREM IPSUM" gives 4
// matches with case ignored and must give none with case respected.
TEST_P(CorpusFinds, CountMatchesAcrossRuns) {
    const CorpusFind& c = GetParam();
    const auto document = OpenDocument::load(fixture(c.file));
    const QList<Match> matches =
        Finder(c.options).all(document->story().text, 0, document->storyLength());
    EXPECT_EQ(matches.size(), c.expected) << c.name;
}

// poi_WithGIF.docx: one paragraph of 173 runs holding "Lorem ipsum dolor sit amet" 4 times.
INSTANTIATE_TEST_SUITE_P(
    Corpus, CorpusFinds,
    ::testing::Values(CorpusFind{"case off", "poi_WithGIF.docx",
                                 corpusOptions("LOREM IPSUM", false, false, false), 4},
                      CorpusFind{"case on", "poi_WithGIF.docx",
                                 corpusOptions("LOREM IPSUM", true, false, false), 0},
                      CorpusFind{"whole word", "poi_WithGIF.docx",
                                 corpusOptions("si", false, true, false), 0},
                      CorpusFind{"part of a word", "poi_WithGIF.docx",
                                 corpusOptions("si", false, false, false), 4},
                      CorpusFind{"wildcard groups", "poi_WithGIF.docx",
                                 corpusOptions("(<L[a-z]@>) (<i[a-z]@>)", false, false, true), 4},
                      CorpusFind{"hyperlink text", "pydocx_par-hyperlinks.docx",
                                 corpusOptions("hyperlinks: the first", false, false, false), 1},
                      CorpusFind{"table cells", "pydocx_blk-paras-and-tables.docx",
                                 corpusOptions("Table", true, true, false), 1}),
    [](const auto& info) {
        // "case off" becomes "case_off", since a test name cannot hold spaces.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

// The modification time a zip entry records, read with libzip.
time_t entryTime(const QByteArray& package, const char* name) {
    // Returns -1 when the archive cannot be opened or has no such entry. Callers comparing two
    // times must rule out -1 separately, because two failed lookups compare equal.
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. The source reads straight from `package`, which
    // therefore has to stay alive and unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(package.constData(), package.size(), 0, &error);
    // A failed source leaves the archive null too, so both failures take the same exit below.
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // libzip takes over the source only when opening succeeds; after a failure it still
        // belongs to the caller. Freeing a null source does nothing.
        zip_source_free(source);
        return -1;
    }
    zip_stat_t st;
    const time_t when = zip_stat(archive, name, 0, &st) == 0 ? st.mtime : -1;
    // Closes the archive without writing and releases the source with it, so there is no separate
    // zip_source_free on this path.
    zip_discard(archive);
    return when;
}

// Follows one format edit through apply, save and reopen, then compares the saved package with the
// original entry by entry.
TEST(Docx, HighlightAcrossRunsSplitsOnlyWhatIsNeededAndSavesOnlyTheMainPart) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, "poi_WithGIF.docx");
    // Read before the save, which overwrites this same path; the comparisons at the end need the
    // old bytes.
    const QByteArray original = readBytes(path);
    const auto document = OpenDocument::load(path);
    const QString textBefore = document->story().text;
    const QList<Match> before = findAll(*document, "sadipscing elitr");
    // Stops here if the fixture has a different count, since the loop over `before` would check
    // nothing on an empty list.
    ASSERT_EQ(before.size(), 2);

    highlight(*document, "sadipscing elitr");
    // A change of format must leave the text as it was. That is also what keeps the offsets in
    // `before` valid for the reopened story.
    EXPECT_EQ(document->story().text, textBefore);
    document->save();

    const auto reopened = OpenDocument::load(path);
    EXPECT_EQ(reopened->story().text, textBefore);
    for (const Match& match : before) {
        // Checks character by character because a match can span several runs: one missed run in
        // the middle would not show at the ends.
        for (qsizetype i = match.start; i < match.end; ++i)
            EXPECT_EQ(colorAt(reopened->story(), i), 0xFF0000u) << i;
        // The characters on both sides must not be red, which shows that runs were split at the
        // match edges and not coloured whole. match.end is already the first position after the
        // match.
        EXPECT_NE(colorAt(reopened->story(), match.start - 1), 0xFF0000u);
        EXPECT_NE(colorAt(reopened->story(), match.end), 0xFF0000u);
    }
    const auto oldEntries = zipEntries(original);
    const auto newEntries = zipEntries(readBytes(path));
    // The sizes must agree before the loop indexes both lists with the same i.
    ASSERT_EQ(oldEntries.size(), newEntries.size());
    for (qsizetype i = 0; i < oldEntries.size(); ++i) {
        // Comparing names index by index checks the order of the entries as well as their
        // presence.
        EXPECT_EQ(oldEntries[i].first, newEntries[i].first);
        if (oldEntries[i].first == QStringLiteral("word/document.xml"))
            EXPECT_NE(oldEntries[i].second, newEntries[i].second);
        else
            EXPECT_EQ(oldEntries[i].second, newEntries[i].second)
                << oldEntries[i].first.toStdString();
    }
    // The rewritten part keeps its time, so the same edit always saves the same bytes.
    EXPECT_EQ(entryTime(readBytes(path), "word/document.xml"),
              entryTime(original, "word/document.xml"));
    // Without this the comparison above could pass with -1 on both sides.
    EXPECT_NE(entryTime(original, "word/document.xml"), -1);
}

// Applies three edits in a row to one loaded document: red, then black, then new text. Each one
// works on the story left by the one before.
TEST(Docx, ClearingRedAndReplacingOnRealDocuments) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, "poi_delins.docx");
    auto document = OpenDocument::load(path);
    highlight(*document, "Lucene");
    FindOptions lucene;
    lucene.text = QStringLiteral("Lucene");
    const QList<Match> matches = findAll(*document, "Lucene");
    ASSERT_GT(matches.size(), 3);
    // Colour 1 has to replace the red set above. The check that follows needs an actual value of
    // 0x000000: a position reported without a colour would not be equal to it.
    document->apply(replacementEdits(document->story().text, matches, lucene,
                                     {QString(), {1, std::nullopt}, true}));
    EXPECT_EQ(colorAt(document->story(), matches[0].start), 0x000000u);

    // Searches again so that the matches belong to the current story, then replaces the text with
    // an empty format change.
    document->apply(replacementEdits(document->story().text, findAll(*document, "Lucene"), lucene,
                                     {QStringLiteral("Solr"), {}, false}));
    document->save();
    const auto reopened = OpenDocument::load(path);
    EXPECT_TRUE(findAll(*reopened, "Lucene").isEmpty());
    // The untouched fixture may already contain "Solr", so its own count is added to the number of
    // replaced matches.
    EXPECT_EQ(findAll(*reopened, "Solr").size(),
              matches.size() +
                  findAll(*OpenDocument::load(fixture("poi_delins.docx")), "Solr").size());
}

// The story reads "abcd ef" and a paragraph end, and "bc" covers offsets 1 to 3: b from the bold
// run and c from the italic one. Both runs have to be split, and the new text takes its properties
// from the run holding b.
TEST(Docx, ReplacementTakesTheFirstCharactersFormattingAndKeepsNeighbours) {
    QTemporaryDir dir;
    const QString path = dir.filePath("runs.docx");
    writeBytes(
        path,
        makeDocx("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>ab</w:t></w:r>"
                 "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">cd ef</w:t></w:r></w:p>"));
    auto document = OpenDocument::load(path);
    FindOptions options;
    options.text = QStringLiteral("bc");
    const QList<Match> matches = findAll(*document, "bc");
    ASSERT_EQ(matches.size(), 1);
    // The second format value is false here, which asks for bold to be switched off. The
    // std::nullopt used by the other tests leaves bold unspecified.
    document->apply(replacementEdits(document->story().text, matches, options,
                                     {QStringLiteral("XY"), {6, false}, true}));
    EXPECT_EQ(document->story().text, QStringLiteral("aXYd ef\r"));
    document->save();
    // Index 2 relies on makeDocx storing the main part as its third entry.
    const QByteArray xml = zipEntries(readBytes(path))[2].second;
    // a keeps bold; XY is bold's copy made red and explicitly not bold; d ef keeps italics.
    EXPECT_TRUE(xml.contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">a</w:t></w:r>"))
        << xml.constData();
    // The split pieces are expected with xml:space="preserve", even "a", whose original element
    // had none. Without it a reader may drop spaces at the edges of a piece.
    EXPECT_TRUE(xml.contains("<w:rPr><w:b w:val=\"0\"/><w:color w:val=\"FF0000\"/></w:rPr><w:t "
                             "xml:space=\"preserve\">XY</w:t>"))
        << xml.constData();
    EXPECT_TRUE(xml.contains("<w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">d ef</w:t>"))
        << xml.constData();
}

// Covers a main part big enough to get its own memory region, and checks that the region is given
// back when the documents go away.
TEST(Docx, ALargeDocumentIsParsedIntoItsOwnMappingAndSavedAsAnyOther) {
    QString body;
    // A paragraph takes about 66 characters, so 70000 of them make roughly 4.6 million. The text
    // is ASCII, so the QString length equals the size in bytes that the threshold is about.
    for (int n = 0; n < 70000; ++n)
        body += QStringLiteral("<w:p><w:r><w:t>Paragraph %1 of a long report.</w:t></w:r></w:p>")
                    .arg(n);
    body += QStringLiteral("<w:p><w:r><w:t>The closing words.</w:t></w:r></w:p>");
    // If the threshold is raised above this size, the test stops here instead of going on with a
    // part too small for its purpose.
    ASSERT_GT(body.size(), qsizetype(XmlPartMemory::kSmallestPart));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.docx"));
    writeBytes(path, makeDocx(body));
    // The counts below are absolute, so they hold only if no document from an earlier test still
    // has a region.
    ASSERT_EQ(XmlPartMemory::regionsInUse(), 0);
    {
        // The inner scope destroys both documents before the final count; outside it their regions
        // would still be in use.
        auto document = OpenDocument::load(path);
        EXPECT_EQ(XmlPartMemory::regionsInUse(), 1);
        const QString textBefore = document->story().text;
        const QList<Match> closing = findAll(*document, "closing words");
        ASSERT_EQ(closing.size(), 1);
        // The numbering runs from 0 to 69999, so this finds the last numbered paragraph and shows
        // the text was read to the far end.
        EXPECT_EQ(findAll(*document, "Paragraph 69999 of").size(), 1);
        highlight(*document, "closing words");
        document->save();

        const auto reopened = OpenDocument::load(path);
        EXPECT_EQ(reopened->story().text, textBefore);
        EXPECT_EQ(colorAt(reopened->story(), closing[0].start), 0xFF0000u);
        // "closing" follows "The ", so this position is the space just before the match and must
        // have kept its colour.
        EXPECT_NE(colorAt(reopened->story(), closing[0].start - 1), 0xFF0000u);
        EXPECT_NE(colorAt(reopened->story(), 0), 0xFF0000u);
    }
    EXPECT_EQ(XmlPartMemory::regionsInUse(), 0);
}

// A search without matches yields nothing to apply, and the save that follows must not touch the
// file. Equal bytes alone would not show this, since a rewrite could produce the same content; the
// modification time would give it away.
TEST(Docx, UnchangedDocumentIsNotWritten) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, "pydocx_par-hyperlinks.docx");
    const QByteArray original = readBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    auto document = OpenDocument::load(path);
    FindOptions options;
    options.text = QStringLiteral("absent term");
    document->apply(replacementEdits(document->story().text, findAll(*document, "absent term"),
                                     options, {QString(), {6, std::nullopt}, true}));
    document->save();
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    // Counts hidden files as well, so a temporary or backup file left beside the document would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Docx, SavingAReadOnlyFileFailsAndLeavesItAlone) {
    QTemporaryDir dir;
    const QString path = copyFixture(dir, "pydocx_par-hyperlinks.docx");
    const QByteArray original = readBytes(path);
    auto document = OpenDocument::load(path);
    // The save needs a real change to write. As the test above shows, an unchanged document is not
    // written, so it could not show the failure.
    highlight(*document, "hyperlink");
    // Made read-only after loading and editing, so that the failure comes from save.
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_THROW(document->save(), word::AutomationError);
    EXPECT_EQ(readBytes(path), original);
    // A failed save must not leave a partly written file beside the original.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// An input that load must refuse, with a fragment that its message must contain. The fragment
// tells the reasons apart, so a case cannot pass by failing for another cause.
struct BadInput {
    const char* name;
    std::function<QByteArray()> content; // made when the case runs, not at start-up
    const char* messagePart;
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, FailWithAClearMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.docx"));
    writeBytes(path, GetParam().content());
    // Only AutomationError is caught. Any other exception leaves the test body and GoogleTest
    // reports it as a failure, so low-level errors must be translated before they reach the
    // caller.
    try {
        OpenDocument::load(path);
        FAIL() << "opened " << GetParam().name;
    } catch (const word::AutomationError& error) {
        // The message has to name the file as well as the reason.
        EXPECT_TRUE(error.message().contains(path)) << error.what();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().messagePart)))
            << error.what();
    }
}

// The rest of the package is complete and points to the main part, so loading gets as far as that
// part and has to stop at the size limit.
QByteArray zipBomb() {
    // 300 MB of zeros deflate to a few hundred kilobytes.
    return makeZip({{"[Content_Types].xml", "<Types/>"},
                    {"_rels/.rels", "<Relationships><Relationship Type=\"x/officeDocument\" "
                                    "Target=\"word/document.xml\"/></Relationships>"},
                    {"word/document.xml", QByteArray(300 * 1024 * 1024, '\0')}});
}

// The cases go from a broken container to broken content, and each has just the one defect its
// message names. The binary case passes a length because the constructor would otherwise stop at
// the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Docx, BadInputs,
    ::testing::Values(
        BadInput{"corrupt zip",
                 [] { return QByteArray("PK\x03\x04garbage that is no zip at all"); },
                 "not a readable zip"},
        BadInput{
            "zip without main part",
            [] {
                // Nothing here names a main part: there is no root relationship, and the only
                // other entry is not word/document.xml.
                return makeZip({{"[Content_Types].xml", "<Types/>"}, {"word/other.xml", "<x/>"}});
            },
            "no main document part"},
        BadInput{"malformed XML", [] { return makeDocx("<w:p><w:r><w:t>unclosed</w:r></w:p>"); },
                 "not well-formed XML"},
        BadInput{"not WordprocessingML",
                 [] {
                     // The package and its XML are both well-formed; only the root element is
                     // wrong, so the refusal must come from looking at the content.
                     return makeZip(
                         {{"[Content_Types].xml", "<Types/>"},
                          {"_rels/.rels", "<Relationships><Relationship Type=\"x/officeDocument\" "
                                          "Target=\"word/document.xml\"/></Relationships>"},
                          {"word/document.xml", "<html/>"}});
                 },
                 "not a WordprocessingML document"},
        BadInput{"zip bomb", zipBomb, "would expand to more than"},
        BadInput{"nesting that would exhaust the stack",
                 [] {
                     // The 100000 opening tags have matching closing tags, so the XML is
                     // well-formed and depth is the only reason to refuse it. Recursing once per
                     // level without a limit could overflow the stack.
                     return makeDocx(QStringLiteral("<w:tbl>").repeated(100000) + "<w:p/>" +
                                     QStringLiteral("</w:tbl>").repeated(100000));
                 },
                 "nested too deeply"},
        BadInput{"binary data",
                 [] { return QByteArray("\x01\x02\x03\x00\x00\xff\xfe binary", 15); },
                 "binary data"}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

// Covers a path with no file behind it and a file whose format is recognised but not supported.
TEST(Docx, MissingFileAndUnreadLegacyFormatsFailClearly) {
    EXPECT_THROW(OpenDocument::load(QStringLiteral("/no/such/file.docx")), word::AutomationError);
    // A Write document: a legacy format the word processor recognises but does not read.
    QTemporaryDir dir;
    const QString write = dir.filePath(QStringLiteral("letter.wri"));
    // The header's length is given explicitly because it contains zero bytes. With the padding the
    // file is 128 bytes long.
    writeBytes(write, QByteArray("\x31\xBE\x00\x00", 4) + QByteArray(124, '\0'));
    try {
        OpenDocument::load(write);
        FAIL();
    } catch (const word::AutomationError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("cannot be read")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(write)) << error.message().toStdString();
    }
}

// A package whose root relationship points to the main part by `target`, the part being
// stored as the entry `entry`.
QByteArray packageWithTarget(const QString& target, const QString& entry) {
    // Starts from a working package and changes just the relationship target and the name of the
    // main entry, so a failure can only come from resolving the target.
    QList<std::pair<QString, QByteArray>> entries =
        zipEntries(makeDocx(QStringLiteral("<w:p><w:r><w:t>hello</w:t></w:r></w:p>")));
    // The bindings are references, so the entries are changed in place and keep their order. The
    // replacement below needs makeDocx to write the target exactly as spelled there; with another
    // spelling it would silently change nothing.
    for (auto& [name, content] : entries) {
        if (name == QStringLiteral("_rels/.rels"))
            content.replace("Target=\"word/document.xml\"", "Target=\"" + target.toUtf8() + "\"");
        else if (name == QStringLiteral("word/document.xml"))
            name = entry;
    }
    return makeZip(entries);
}

TEST(Docx, MainPartTargetsResolveAsPackagePartNames) {
    const struct {
        const char* target;
        const char* entry;
    } cases[] = {
        {"./word/document.xml", "word/document.xml"},
        {"word/../word/document.xml", "word/document.xml"},
        {"/word/./document.xml", "word/document.xml"},
        {"word/docu%6Dent.xml", "word/document.xml"},
        {"Word/Document.XML", "word/document.xml"},
        {"word/document.xml", "Word/Document.xml"},
        {"word/caf%C3%A9.xml", "word/caf\u00e9.xml"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // Adds the target to any failure message, since the cases share one test.
        SCOPED_TRACE(c.target);
        const QString path = dir.filePath(QStringLiteral("doc.docx"));
        // The same file is overwritten for each case. The document loaded from it lives inside the
        // try block, so it is gone before the next write.
        writeBytes(path,
                   packageWithTarget(QString::fromUtf8(c.target), QString::fromUtf8(c.entry)));
        try {
            const auto document = OpenDocument::load(path);
            EXPECT_EQ(document->story().text.left(5), QStringLiteral("hello"));
        } catch (const word::AutomationError& error) {
            // Records the failure without leaving the loop, so the remaining targets are still
            // tried.
            ADD_FAILURE() << error.message().toStdString();
        }
    }
    // A target that leaves the package names no part of it.
    const QString path = dir.filePath(QStringLiteral("outside.docx"));
    // The main part is present under its usual name, and loading must still fail: the target
    // decides, with no fallback to word/document.xml.
    writeBytes(path, packageWithTarget(QStringLiteral("../document.xml"),
                                       QStringLiteral("word/document.xml")));
    EXPECT_THROW(OpenDocument::load(path), word::AutomationError);
}

} // namespace
