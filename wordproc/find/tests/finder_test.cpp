// Finding with every option that matters, on stories written out here; matches are shown as
// the found texts in order.
#include "wordproc/find/finder.h"
#include "wordproc/find/replacing.h"
#include "wordproc/find/word_keys.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>
#include <vector>

using namespace wordproc;

namespace {

// Searches the whole story and cuts each match out by its positions, so a case states its
// expectation as text. Two matches with the same text are told apart only by their count and
// order.
QStringList foundTexts(const QString& story, const FindOptions& options) {
    QStringList texts;
    for (const Match& match : Finder(options).all(story, 0, story.size()))
        texts.append(story.mid(match.start, match.end - match.start));
    return texts;
}

// One row of the search table. The name labels failures and also becomes the test's name, so it
// has to stay distinct from the others once punctuation is replaced.
struct FindCase {
    const char* name;
    QString story;
    FindOptions options;
    QStringList expected;
};

// Test output names the case, not its bytes.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

// This and the three helpers below start from default options and switch on one kind of search
// each, so that a case shows just the options it depends on.
FindOptions literal(const QString& text, bool matchCase = false, bool wholeWord = false) {
    FindOptions o;
    o.text = text;
    o.matchCase = matchCase;
    o.wholeWord = wholeWord;
    return o;
}
FindOptions wildcard(const QString& text) {
    FindOptions o;
    o.text = text;
    o.wildcards = true;
    return o;
}
FindOptions soundsLike(const QString& text) {
    FindOptions o;
    o.text = text;
    o.soundsLike = true;
    return o;
}
FindOptions allForms(const QString& text) {
    FindOptions o;
    o.text = text;
    o.allWordForms = true;
    return o;
}

class FinderCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FinderCases, FindsWhatWordFinds) {
    const FindCase& c = GetParam();
    EXPECT_EQ(foundTexts(c.story, c.options), c.expected) << c.name;
}

// With case off "apple" is found five times: in each of the four words of the first paragraph and
// once in the second. Matching case drops "Apple" and "APPLE" and leaves three; whole word drops
// "apples" and "pineapple" and also leaves three, but different ones.
const QString apples = QStringLiteral("Apple apples APPLE pineapple.\rapple\r");

// Several rows hold near misses that must stay out of the result. In "<10{1,2}>" the count allows
// one or two zeros, so 1000 fails at the word end. "s*d" has to stop at the first d, giving "sad"
// and "started" instead of one long match. "smith", "smyth" and "Smite" share the code S530, while
// "Jones" does not. For "rupert smyth" the words must follow each other, so the first "Robert",
// followed by "Rupert", is passed over. "ran" and "runner" do not reduce to the stem "run".
INSTANTIATE_TEST_SUITE_P(
    Options, FinderCases,
    ::testing::Values(
        FindCase{
            "case off", apples, literal("apple"), {"Apple", "apple", "APPLE", "apple", "apple"}},
        FindCase{"case on", apples, literal("apple", true), {"apple", "apple", "apple"}},
        FindCase{"whole word", apples, literal("apple", false, true), {"Apple", "APPLE", "apple"}},
        FindCase{"whole word and case", apples, literal("APPLE", true, true), {"APPLE"}},
        FindCase{
            "unicode case folding", QStringLiteral("ÉTÉ été\r"), literal("été"), {"ÉTÉ", "été"}},
        FindCase{"never across a paragraph mark", QStringLiteral("ab\rcd\r"), literal("b\rc"), {}},
        FindCase{"straight apostrophe finds typographic ones",
                 QStringLiteral("doesn\u2019t doesn't doesn\u2018t doesnt\r"),
                 literal("doesn't"),
                 {"doesn\u2019t", "doesn't", "doesn\u2018t"}},
        FindCase{"typographic apostrophe finds the straight one",
                 QStringLiteral("it's it\u2019s\r"),
                 literal("it\u2019s", true, true),
                 {"it's", "it\u2019s"}},
        FindCase{"straight double quotes find typographic ones",
                 QStringLiteral("\u201Cyes\u201D \"yes\" 'yes'\r"),
                 literal("\"yes\""),
                 {"\u201Cyes\u201D", "\"yes\""}},
        FindCase{"wildcards keep quotes as they are",
                 QStringLiteral("doesn\u2019t doesn't\r"),
                 wildcard("doesn't"),
                 {"doesn't"}},
        FindCase{"whole word at paragraph edges",
                 QStringLiteral("cat\rcat\rconcat\rcats\r"),
                 literal("cat", false, true),
                 {"cat", "cat"}},
        FindCase{"any character is never a paragraph mark",
                 QStringLiteral("a\rb\raxb\r"),
                 literal("a^?b"),
                 {"axb"}},
        FindCase{"white space never takes a paragraph mark",
                 QStringLiteral("a \r b\ra \t b\r"),
                 literal("a^wb"),
                 {"a \t b"}},
        FindCase{"tab caret code", QStringLiteral("a\tb\r"), literal("a^tb"), {"a\tb"}},
        FindCase{"regex characters are literal",
                 QStringLiteral("a.b (c) a*b\r"),
                 literal("a*b"),
                 {"a*b"}},
        FindCase{"wildcard ? and case-sensitive",
                 QStringLiteral("cat cot Cut\r"),
                 wildcard("c?t"),
                 {"cat", "cot"}},
        FindCase{"wildcard * shortest",
                 QStringLiteral("sad started\r"),
                 wildcard("s*d"),
                 {"sad", "started"}},
        FindCase{"wildcard @", QStringLiteral("lot loot lt\r"), wildcard("lo@t"), {"lot", "loot"}},
        FindCase{"wildcard counts",
                 QStringLiteral("10 100 1000\r"),
                 wildcard("<10{1,2}>"),
                 {"10", "100"}},
        FindCase{"wildcard n or more",
                 QStringLiteral("fe fee feee\r"),
                 wildcard("fe{2,}"),
                 {"fee", "feee"}},
        FindCase{"wildcard class and range",
                 QStringLiteral("bat cat hat\r"),
                 wildcard("[b-c]at"),
                 {"bat", "cat"}},
        FindCase{"wildcard negated class",
                 QStringLiteral("bat cat hat\r"),
                 wildcard("[!b-c]at"),
                 {"hat"}},
        FindCase{"wildcard word start and end",
                 QStringLiteral("interesting in bin\r"),
                 wildcard("<in>"),
                 {"in"}},
        FindCase{"wildcard escape", QStringLiteral("what? why\r"), wildcard("what\\?"), {"what?"}},
        FindCase{
            "wildcard * stays in its paragraph", QStringLiteral("a1\r2b\r"), wildcard("a*b"), {}},
        FindCase{"sounds like (Soundex)",
                 QStringLiteral("Smith smyth Smite Jones\r"),
                 soundsLike("smith"),
                 {"Smith", "smyth", "Smite"}},
        FindCase{"sounds like two words",
                 QStringLiteral("Robert Rupert and Robert Smith\r"),
                 soundsLike("rupert smyth"),
                 {"Robert Smith"}},
        FindCase{"sounds like a number: itself",
                 QStringLiteral("2009 2010 2009\r"),
                 soundsLike("2009"),
                 {"2009", "2009"}},
        FindCase{"sounds like no word: as written",
                 QStringLiteral("wow!! ok\r"),
                 soundsLike("!!"),
                 {"!!"}},
        FindCase{"all word forms (Snowball)",
                 QStringLiteral("run runs running ran runner\r"),
                 allForms("running"),
                 {"run", "runs", "running"}}),
    [](const auto& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in the name of a
        // parameterized test, and names must be unique within the suite. "case off" becomes
        // "case_off"; two names that differ only in punctuation would collide.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

// Follows the groups from the search into the replacement: the finder fills them in pattern order,
// and \2 \1 then reads them in reverse to swap the names.
TEST(Finder, WildcardGroupsAreCapturedAndInsertedByTheReplacement) {
    const QString story = QStringLiteral("Smith John\r");
    FindOptions options = wildcard("(<[A-Z][a-z]@>) (<[A-Z][a-z]@>)");
    const QList<Match> matches = Finder(options).all(story, 0, story.size());
    ASSERT_EQ(matches.size(), 1);
    EXPECT_EQ(matches[0].groups, (QStringList{"Smith", "John"}));
    const auto edit =
        replacementEdit(story, matches[0], options, {QStringLiteral("\\2 \\1"), {}, false});
    // Checks both levels, that there is an edit and that it carries new text, because the next
    // line dereferences both.
    ASSERT_TRUE(edit && edit->replacement);
    EXPECT_EQ(*edit->replacement, QStringLiteral("John Smith"));
}

// The patterns cover an unclosed group, class and count, a closing bracket with no opening one, a
// repeat with nothing before it, a backwards range, a count that is no number and a backslash with
// nothing after it. Each has to fail in the constructor, before a story is involved.
TEST(Finder, RejectsPatternsWordRejects) {
    for (const char* pattern : {"(ab", "ab)", "[ab", "a{2", "@a", "{3}", "[z-a]", "a{x}", "\\"}) {
        EXPECT_THROW(Finder{wildcard(pattern)}, FindError) << pattern;
    }
    EXPECT_THROW(Finder{literal("")}, FindError);
}

// In the first and third cases a long run comes first that the pattern cannot complete, such as
// twenty a's followed by a space. Tried naively, a nested repeat can split such a run in
// exponentially many ways, so the search must get past it without reaching its bound and still
// find the short match behind it. In the last case ? also takes the space, so the match begins at
// the first q and the group holds everything before the z.
TEST(Finder, NestedRepeatsOfOneCharacterMatchAndCaptureTheWholeRun) {
    // "(a@)@b": one or more a's, then b; group 1 holds the run of a's before the b.
    const struct {
        const char* pattern;
        QString story;
        QString match;
        QString group;
    } cases[] = {
        {"(a@)@b", QString(20, u'a') + QStringLiteral(" c aab\r"), QStringLiteral("aab"),
         QStringLiteral("aa")},
        {"x(a@)@", QStringLiteral("yxaaa\r"), QStringLiteral("xaaa"), QStringLiteral("aaa")},
        {"([0-9]@)@-", QString(30, u'1') + QStringLiteral(" 42-\r"), QStringLiteral("42-"),
         QStringLiteral("42")},
        {"(?@)@z", QString(30, u'q') + QStringLiteral(" yz\r"), QString(30, u'q') + " yz",
         QString(30, u'q') + " y"},
    };
    for (const auto& c : cases) {
        // Names the pattern in failure messages, since the cases share the same assertions.
        SCOPED_TRACE(c.pattern);
        const QList<Match> matches =
            Finder(wildcard(QString::fromLatin1(c.pattern))).all(c.story, 0, c.story.size());
        // Stops the test before the first element of an empty list could be read; the cases that
        // follow are then skipped as well.
        ASSERT_EQ(matches.size(), 1);
        EXPECT_EQ(c.story.mid(matches[0].start, matches[0].end - matches[0].start), c.match);
        // A match without groups gives an empty string here instead of an out-of-range access, so
        // the comparison fails cleanly.
        EXPECT_EQ(matches[0].groups.value(0), c.group);
    }
}

// The only b comes after a space, while the pattern needs an a right before it, so no match
// exists. An empty result would therefore look correct, which is why the test insists on the
// exception.
TEST(Finder, APatternThatHitsTheBacktrackingBoundSaysSo) {
    // Nested repeats of a two-item group over a long run: no equivalent cheap form.
    const QString story = QString(40, u'a') + QStringLiteral(" b\r");
    EXPECT_THROW(Finder(wildcard(QStringLiteral("(?@a)@b"))).all(story, 0, story.size()),
                 FindError);
    // A single search has to report the bound too, as an empty optional would read as "not found".
    EXPECT_THROW(Finder(wildcard(QStringLiteral("(?@a)@b"))).next(story, 0, story.size()),
                 FindError);
}

// Such a character takes two UTF-16 units in a QString. Handling the units one by one would break
// ranges, make ? match half a character and give wrong counts.
TEST(Finder, CharactersOutsideTheBasicPlaneAreOneCharacterEach) {
    const QString story = QStringLiteral("a \U0001F600 b \U0002000B c \U0001F602\r");
    const auto count = [&](const FindOptions& options) {
        return Finder(options).all(story, 0, story.size()).size();
    };
    EXPECT_EQ(count(literal(QStringLiteral("\U0001F600"))), 1);
    EXPECT_EQ(count(literal(QStringLiteral("\U0002000B c"))), 1);
    EXPECT_EQ(count(wildcard(QStringLiteral("\U0001F600"))), 1);
    EXPECT_EQ(count(wildcard(QStringLiteral("[\U0001F600-\U0001F602]"))), 2);
    // The paragraph has eleven characters, counting the five spaces and each pair as one. Leaving
    // out the excluded one gives ten; counting units would give more.
    EXPECT_EQ(count(wildcard(QStringLiteral("[!\U0001F600]"))), 10);
    // A single ? has to cover the whole pair between the two spaces.
    EXPECT_EQ(count(wildcard(QStringLiteral("b ? c"))), 1);
    EXPECT_EQ(count(wildcard(QStringLiteral("\\\U0001F602"))), 1);
    // The ends of a range are compared as whole characters, so this one runs backwards and is
    // refused like [z-a].
    EXPECT_THROW(Finder(wildcard(QStringLiteral("[\U0001F602-\U0001F600]"))), FindError);
}

// Tests both sides of the limit: 255 characters are still accepted and 256 are not.
TEST(Finder, ATextLongerThanTheFindTakesIsRefused) {
    EXPECT_NO_THROW(Finder(literal(QString(255, u'x'))));
    EXPECT_THROW(Finder(literal(QString(256, u'x'))), FindError);
}

// The pattern needs two characters from x and z in a row, but the run ends in a single x, so
// nothing can match.
TEST(Finder, PathologicalPatternEndsInsteadOfHanging) {
    // Nested repeats over a long run of one letter backtrack exponentially without a bound.
    const QString story = QString(5000, u'a') + QStringLiteral("x\r");
    QElapsedTimer timer;
    timer.start();
    const QList<Match> matches = Finder(wildcard("(?@)@[xz][xz]")).all(story, 0, story.size());
    // Reaching this line already shows that the bound was not hit, because the search would have
    // thrown. The result must be a finished search that found nothing.
    EXPECT_TRUE(matches.isEmpty());
    // The time is in milliseconds, so the ceiling is twenty seconds, far above what a bounded
    // search should take.
    EXPECT_LT(timer.elapsed(), 20000); // a hang would never come back at all
}

// The x's stand at 0, 4 and 8. Starting at 1 skips the first. A span ending at 8 leaves out the
// last, because the end is exclusive, so the previous match is the one at 4. From 9 on only the
// paragraph mark is left.
TEST(Finder, NextAndPreviousStayInsideTheSpan) {
    const QString story = QStringLiteral("x a x a x\r");
    const Finder finder(literal("x"));
    EXPECT_EQ(finder.next(story, 1, story.size())->start, 4);
    EXPECT_EQ(finder.previous(story, 0, 8)->start, 4);
    EXPECT_FALSE(finder.next(story, 9, story.size()));
}

// Position 9 is the c of "cat" within "concat". A search that took its start for the start of the
// text would see a whole word there; the n before it has to count, which leaves the word at 13.
TEST(Finder, ASearchFromInsideAWordSeesTheTextBeforeIt) {
    const QString story = QStringLiteral("first\rconcat cat\r");
    const Finder finder(literal("cat", false, true));
    EXPECT_EQ(finder.next(story, 9, story.size())->start, 13);
    const QList<Match> matches = finder.all(story, 9, story.size());
    ASSERT_EQ(matches.size(), 1);
    EXPECT_EQ(matches.first().start, 13);
    // The second "cat" covers 13 up to 16, so a span ending at 15 cuts off its last letter.
    EXPECT_TRUE(finder.all(story, 0, 15).isEmpty()) << "a match must end inside the span";
}

// A paragraph holding a lone surrogate (a symbol's code) cannot be searched: the search says
// so instead of reading as not found, and the paragraphs before it are still searched.
TEST(Finder, AParagraphThatCannotBeSearchedIsNeverReadAsNotFound) {
    QString story = QStringLiteral("apple one\rbroken ");
    story += QChar(char16_t(0xD800));
    story += QStringLiteral(" text\rapple two\r");
    const Finder finder(literal("apple"));
    // The first paragraph already holds a match, so this search can answer before it needs the
    // broken paragraph.
    EXPECT_EQ(finder.next(story, 0, story.size())->start, 0);
    // Collecting every match has to pass through the broken paragraph, so it throws instead of
    // returning a list that lacks part of the story.
    EXPECT_THROW(finder.all(story, 0, story.size()), FindError);
}

// A story searched before and then changed in place to hold a lone surrogate is checked again:
// what was known of its text before the change does not carry over to it.
TEST(Finder, AStoryChangedAfterASearchIsCheckedAgain) {
    // Text the string owns (not a literal's), as a document's story is.
    QString story = QString::fromUtf8("apple one\rbroken x text\rapple two\r");
    const Finder finder(literal("apple"));
    // This first search gives the finder the chance to remember that the text is well formed,
    // which the next steps then make untrue.
    ASSERT_EQ(finder.all(story, 0, story.size()).size(), 2);
    // The first x is the one standing alone before "text". Replacing one unit by another keeps the
    // length the same, so an unchanged length cannot be taken as a sign of unchanged text.
    story[story.indexOf(u'x')] = QChar(char16_t(0xD800));
    EXPECT_THROW(finder.all(story, 0, story.size()), FindError);
    // Restoring the letter checks the other direction: an earlier failure must not stick to the
    // story once its text is valid again.
    story[story.indexOf(QChar(char16_t(0xD800)))] = u'x';
    EXPECT_EQ(finder.all(story, 0, story.size()).size(), 2);
}

// Characters beyond the 16-bit range (a surrogate pair each) are found, and so is the text
// around them.
TEST(Finder, TextAroundCharactersBeyondSixteenBitsIsFound) {
    // The middle paragraph consists of nothing but a surrogate pair. It must not be mistaken for a
    // lone surrogate or keep the search from reaching the last paragraph.
    const QString story = QStringLiteral("apple \U0001F600 apple\r\U0001F600\rapple\r");
    EXPECT_EQ(foundTexts(story, literal("apple")), (QStringList{"apple", "apple", "apple"}));
    // Only the first paragraph has the symbol, a space and the word in a row; the symbol in the
    // second is cut off from the next "apple" by a paragraph mark.
    EXPECT_EQ(foundTexts(story, literal("\U0001F600 apple")),
              (QStringList{QStringLiteral("\U0001F600 apple")}));
}

// Finders of the same patterns made and used on several threads at once (as batch scans do)
// find what one finder alone finds.
TEST(Finder, FindersOnSeveralThreadsShareTheirPatternsSafely) {
    const QString story =
        QStringLiteral("Apple apples APPLE pineapple.\rcat cot Cut\r").repeated(50);
    // Each repetition of the story adds four matches for the first search, one for the second, two
    // for the wildcard, which skips the capital "Cut", and three for the word forms, which skip
    // "pineapple". Fifty repetitions give 200, 50, 100 and 150.
    const QList<FindOptions> options{literal("apple"), literal("APPLE", true, true),
                                     wildcard("c?t"), allForms("apples")};
    QList<qsizetype> expected;
    for (const FindOptions& o : options)
        expected.append(Finder(o).all(story, 0, story.size()).size());
    ASSERT_EQ(expected, (QList<qsizetype>{200, 50, 100, 150}));
    // All eight slots exist before the threads start and the vector is not resized afterwards.
    // Each thread appends only to its own slot, so the results need no lock.
    std::vector<QList<qsizetype>> seen(8);
    {
        // The threads join when this vector is destroyed at the end of the block. The block has to
        // close before the counts are read below.
        std::vector<std::jthread> threads;
        // The index is captured by value because the loop changes it while the threads are already
        // running.
        for (std::size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&, t] {
                // A new finder is made for each search, so that building finders overlaps between
                // threads as well as searching with them.
                for (int round = 0; round < 20; ++round)
                    for (const FindOptions& o : options)
                        seen[t].append(Finder(o).all(story, 0, story.size()).size());
            });
    }
    // The expected counts in the order a thread appends them: four per round, eighty in all.
    // Comparing whole lists catches a single wrong search in any round.
    QList<qsizetype> twentyRounds;
    for (int round = 0; round < 20; ++round)
        twentyRounds += expected;
    for (const QList<qsizetype>& counts : seen)
        EXPECT_EQ(counts, twentyRounds);
}

// The harder names test which neighbours count once. In "Ashcraft" s and c share a digit and the h
// between them does not separate them, giving A261. In "Tymczak" c and z merge, but the vowel
// before k lets its digit count again, giving T522. In "Pfister" the f has the digit of the first
// letter and is dropped. A text without letters has an empty code.
TEST(WordKeys, SoundexAndStems) {
    EXPECT_EQ(soundexCode(QStringLiteral("Robert")), QStringLiteral("R163"));
    EXPECT_EQ(soundexCode(QStringLiteral("Rupert")), QStringLiteral("R163"));
    EXPECT_EQ(soundexCode(QStringLiteral("Ashcraft")), QStringLiteral("A261"));
    EXPECT_EQ(soundexCode(QStringLiteral("Tymczak")), QStringLiteral("T522"));
    EXPECT_EQ(soundexCode(QStringLiteral("Pfister")), QStringLiteral("P236"));
    EXPECT_EQ(soundexCode(QStringLiteral("123")), QString());
    EnglishStemmer stemmer;
    EXPECT_EQ(stemmer.stem(QStringLiteral("Running")), QStringLiteral("run"));
    EXPECT_EQ(stemmer.stem(QStringLiteral("connections")), QStringLiteral("connect"));
}

// A row can expect three outcomes for the text: an unset replacement keeps it, an empty string
// deletes it and other text takes its place. When noEdit is set, no edit may come back at all and
// the replacement and format fields are not looked at.
struct ReplaceCase {
    const char* name;
    QString found;
    ReplaceRequest request;
    std::optional<QString> replacement; // unset: text kept
    FormatChange format;
    bool noEdit = false;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceCases, FollowWordsRules) {
    const ReplaceCase& c = GetParam();
    const QString story = c.found + QStringLiteral("\r");
    // The found text doubles as the search text, with match case off. A row whose replacement
    // equals it exactly therefore takes the branch that keeps the text, while one that differs
    // only in case goes through expansion and the capitals rule.
    const auto edit =
        replacementEdit(story, Match{0, c.found.size(), {}}, literal(c.found), c.request);
    if (c.noEdit) {
        EXPECT_FALSE(edit) << c.name;
        return;
    }
    ASSERT_TRUE(edit) << c.name;
    // Comparing the optionals themselves keeps "text kept" apart from "text deleted", which a
    // comparison of plain strings would blur.
    EXPECT_EQ(edit->replacement, c.replacement) << c.name;
    EXPECT_EQ(edit->format, c.format) << c.name;
}

TEST(Replacing, SearchTextAsReplacementKeepsTheFoundText) {
    // Highlighting replaces each match by the search text with red: the text must stay.
    const QString story = QStringLiteral("aPPle apples\r");
    const ReplaceRequest highlight{QStringLiteral("apple"), {6, std::nullopt}, true};
    // The found text is "aPPle" and starts with a small letter, so the capitals rule would leave
    // "apple" as it is and overwrite the original spelling. Only the comparison with the search
    // text prevents that.
    const auto plain = replacementEdit(story, Match{0, 5, {}}, literal("apple"), highlight);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->replacement);
    EXPECT_EQ(plain->format.color, 0xFF0000u);

    // Here the replacement is the pattern itself. Treated as ordinary text, it would put the
    // characters <app*> into the story in place of each word.
    const FindOptions pattern = wildcard("<app*>");
    const ReplaceRequest patternHighlight{pattern.text, {6, std::nullopt}, true};
    const QString words = QStringLiteral("apple applesauce\r");
    const QList<Match> matches = Finder(pattern).all(words, 0, words.size());
    // Both words start with "app", and * takes as little as it can up to a word end, so each word
    // is a match of its own.
    ASSERT_EQ(matches.size(), 2);
    for (const Match& match : matches) {
        const auto edit = replacementEdit(words, match, pattern, patternHighlight);
        ASSERT_TRUE(edit);
        EXPECT_FALSE(edit->replacement);
    }
}

const ReplacementFormat red{6, std::nullopt};
// Bold is set to false, not left unset: this asks for bold to be turned off, whereas an unset
// value leaves it alone.
const ReplacementFormat notBold{std::nullopt, false};

// "Pear" replaced by "pear" is not equal to the search text, but the capitals rule turns it back
// into "Pear", so only the formatting remains. With Format off the red is ignored and an empty
// replacement deletes the match. "McPear" has capitals of its own and is kept even in place of a
// small-letter word.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReplaceCases,
    ::testing::Values(
        ReplaceCase{"empty text with formatting keeps the text",
                    "pear",
                    {"", red, true},
                    std::nullopt,
                    FormatChange{0xFF0000, std::nullopt}},
        ReplaceCase{"empty text without formatting deletes", "pear", {"", {}, true}, QString(), {}},
        ReplaceCase{"empty text with Format off deletes", "pear", {"", red, false}, QString(), {}},
        ReplaceCase{"not bold is explicit",
                    "pear",
                    {"", notBold, true},
                    std::nullopt,
                    FormatChange{std::nullopt, false}},
        ReplaceCase{"black is 000000",
                    "pear",
                    {"", {1, std::nullopt}, true},
                    std::nullopt,
                    FormatChange{0x000000, std::nullopt}},
        ReplaceCase{"same text only formats",
                    "Pear",
                    {"pear", red, true},
                    std::nullopt,
                    FormatChange{0xFF0000, std::nullopt}},
        ReplaceCase{"same text without format changes nothing",
                    "pear",
                    {"pear", {}, false},
                    std::nullopt,
                    {},
                    true},
        ReplaceCase{"letter case alone changed to capitals",
                    "nasa",
                    {"NASA", {}, false},
                    QString("NASA"),
                    {}},
        ReplaceCase{"letter case alone changed to a capital",
                    "colour",
                    {"Colour", {}, false},
                    QString("Colour"),
                    {}},
        ReplaceCase{"capitals followed", "APPLE", {"pear", {}, false}, QString("PEAR"), {}},
        ReplaceCase{"capital followed", "Apple", {"pear", {}, false}, QString("Pear"), {}},
        ReplaceCase{"replacement with its own capitals kept",
                    "apple",
                    {"McPear", {}, false},
                    QString("McPear"),
                    {}}),
    [](const auto& info) {
        // These names hold only letters, digits and spaces, so replacing the spaces is enough; a
        // name with other punctuation would be refused as a test name.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

} // namespace
