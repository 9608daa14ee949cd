/*
 * Turns RTF tokens into paragraphs of formatted text, tying every UTF-16 unit to the bytes it came
 * from. One run feeds the tokens in order to a dispatcher: braces save and restore the state,
 * control words change the state, the tables or the text, and bytes are decoded through the font's
 * code page. All story text ends up in character(), which collects it until a paragraph mark or
 * the end of input hands the paragraph over. The tables pass has to come first, because decoding
 * and formatting in the other passes look up what it gathered about fonts, colours and code pages.
 */
#include "wordproc/formats/rtf/rtf_reader.h"

#include "wordproc/formats/shared/code_page.h"

#include <algorithm>
#include <unordered_map>

namespace wordproc::rtf {

// The control words the reader acts on; every other one is passed over.
enum class Word : std::uint8_t {
    ParagraphMark,
    Character,
    Unicode,
    UnicodeFallback,
    Bold,
    Color,
    Plain,
    Font,
    Deleted,
    AnsiCodePage,
    Ansi,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    FontTable,
    ColorTable,
    SkippedDestination,
};

// `character` has a meaning only beside Word::Character; for the other words it stays zero and is
// not read.
struct WordInfo {
    Word word;
    char16_t character = 0;
};

namespace {

// Returns null for a word the reader does not act on. The map is built on the first call and lives
// until the program ends, so the returned pointer stays valid, and its keys may be views because
// they point at string literals. The match is exact, including case.
const WordInfo* lookUp(std::string_view name) {
    static const std::unordered_map<std::string_view, WordInfo> words = [] {
        std::unordered_map<std::string_view, WordInfo> map = {
            {"par", {Word::ParagraphMark}},
            {"sect", {Word::ParagraphMark}},
            {"cell", {Word::ParagraphMark}},
            {"nestcell", {Word::ParagraphMark}},
            {"row", {Word::ParagraphMark}},
            {"nestrow", {Word::ParagraphMark}},
            {"tab", {Word::Character, u'\t'}},
            {"line", {Word::Character, u'\v'}},
            {"page", {Word::Character, u'\f'}},
            {"emdash", {Word::Character, u'\u2014'}},
            {"endash", {Word::Character, u'\u2013'}},
            {"emspace", {Word::Character, u'\u2003'}},
            {"enspace", {Word::Character, u'\u2002'}},
            {"qmspace", {Word::Character, u'\u2005'}},
            {"bullet", {Word::Character, u'\u2022'}},
            {"lquote", {Word::Character, u'\u2018'}},
            {"rquote", {Word::Character, u'\u2019'}},
            {"ldblquote", {Word::Character, u'\u201C'}},
            {"rdblquote", {Word::Character, u'\u201D'}},
            {"zwj", {Word::Character, u'\u200D'}},
            {"zwnj", {Word::Character, u'\u200C'}},
            {"ltrmark", {Word::Character, u'\u200E'}},
            {"rtlmark", {Word::Character, u'\u200F'}},
            {"u", {Word::Unicode}},
            {"uc", {Word::UnicodeFallback}},
            {"b", {Word::Bold}},
            {"cf", {Word::Color}},
            {"plain", {Word::Plain}},
            {"f", {Word::Font}},
            {"deleted", {Word::Deleted}},
            {"ansicpg", {Word::AnsiCodePage}},
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"deff", {Word::DefaultFont}},
            {"fcharset", {Word::FontCharset}},
            {"cpg", {Word::FontCodePage}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
        };
        // Destinations whose text is not part of the main story.
        for (const char* name : {"stylesheet",
                                 "info",
                                 "pict",
                                 "header",
                                 "headerl",
                                 "headerr",
                                 "headerf",
                                 "footer",
                                 "footerl",
                                 "footerr",
                                 "footerf",
                                 "footnote",
                                 "fldinst",
                                 "listtable",
                                 "listoverridetable",
                                 "revtbl",
                                 "rsidtbl",
                                 "filetbl",
                                 "generator",
                                 "xmlnstbl",
                                 "themedata",
                                 "colorschememapping",
                                 "latentstyles",
                                 "datastore",
                                 "pgdsctbl",
                                 "object",
                                 "objdata",
                                 "nonshppict",
                                 "shpinst",
                                 "shprslt",
                                 "sp",
                                 "sn",
                                 "sv",
                                 "listtext",
                                 "pntext",
                                 "pntxta",
                                 "pntxtb",
                                 "annotation",
                                 "atnid",
                                 "atnauthor",
                                 "atndate",
                                 "atnref",
                                 "atrfstart",
                                 "atrfend",
                                 "bkmkstart",
                                 "bkmkend",
                                 "txe",
                                 "xe",
                                 "tc",
                                 "tcn",
                                 "userprops",
                                 "docvar",
                                 "background",
                                 "template",
                                 "author",
                                 "operator",
                                 "title",
                                 "subject",
                                 "keywords",
                                 "comment",
                                 "doccomm",
                                 "company",
                                 "category",
                                 "manager",
                                 "hlinkbase",
                                 "buptim",
                                 "creatim",
                                 "printim",
                                 "revtim",
                                 "mmathPr",
                                 "fchars",
                                 "lchars",
                                 "protusertbl",
                                 "passwordhash",
                                 "wgrffmtfilter",
                                 "falt",
                                 "panose",
                                 "fname",
                                 "blipuid",
                                 "picprop",
                                 "do",
                                 "ftnsep",
                                 "ftnsepc",
                                 "ftncn",
                                 "aftnsep",
                                 "aftnsepc",
                                 "aftncn",
                                 "datafield",
                                 "formfield",
                                 "listpicture",
                                 "pgptbl",
                                 "mmath",
                                 "fontemb",
                                 "fontfile",
                                 "file",
                                 "ud",
                                 "nonesttables"})
            map.emplace(name, WordInfo{Word::SkippedDestination});
        return map;
    }();
    const auto it = words.find(name);
    return it == words.end() ? nullptr : &it->second;
}

// The code page a font's \fcharsetN stands for; 0 the document's own.
int codePageOfCharset(int charset) {
    // For example, charset 204 gives 1251 and 128 gives 932, while 0 and any number not listed
    // fall through to 0.
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// Remembers the last code page used, since long stretches of text share one. The reference from
// get() holds until the next call with a different number, which replaces the page, so callers
// must not keep it across such a call.
class CodePages {
public:
    const CodePage& get(int number) {
        if (number != number_ || !page_) {
            number_ = number;
            page_ = CodePage::windows(number);
        }
        return *page_;
    }

private:
    int number_ = -1;
    std::shared_ptr<CodePage> page_;
};

// One cache per thread lets readers on different threads work without a lock, and it outlives a
// single Reader, so reading many short slices does not look the page up each time.
thread_local CodePages codePages;

} // namespace

// Reading can begin in the middle of the document: `start` supplies the formatting in force there
// and the index of the innermost frame open at that point. A pass that is neither Tables nor
// Paragraphs changes neither the tables nor the shared frames.
Reader::Reader(std::string_view input, const std::vector<Token>& tokens, Tables& tables,
               std::vector<Frame>& frames, Pass pass, Snapshot start)
    : in_(input), tokens_(tokens), tables_(tables), frames_(frames),
      readTables_(pass == Pass::Tables), recordFrames_(pass == Pass::Paragraphs),
      state_(start.state), arenaTop_(start.frame) {
    // The place for a new colour table is looked for on the tables pass alone.
    headerOpen_ = readTables_;
}

// Moves the result out at the end, so a Reader is good for one run.
std::vector<ReadParagraph> Reader::run() {
    for (current_ = 0; current_ < tokens_.size(); ++current_)
        token(current_);
    // A lead byte still waiting at the end of input must become a character before the last
    // paragraph is closed, or it would be lost.
    flushLeadByte();
    // Text after the last mark forms a paragraph of its own; when nothing follows the mark, no
    // empty paragraph is added.
    if (paragraphStarted_)
        pushParagraph();
    return std::move(paragraphs_);
}

void Reader::token(std::size_t index) {
    const Token& t = tokens_[index];
    // The two bytes of one character may sit in separate tokens, as in \'82\'a0, or be split by a
    // line break in the file, so these three kinds leave a lead byte waiting. Any other token ends
    // the wait, and the flush must come before that token changes the font or the destination.
    if (t.kind != TokenKind::HexByte && t.kind != TokenKind::Text && t.kind != TokenKind::Newline)
        flushLeadByte();
    switch (t.kind) {
    case TokenKind::GroupOpen:
        openGroup(t);
        break;
    case TokenKind::GroupClose:
        closeGroup(t);
        break;
    case TokenKind::Newline:
        break;
    case TokenKind::ControlWord:
        if (fallback_ > 0) {
            skipFallback(t.end());
            skipBinary_ = t.name(in_) == "bin";
        } else {
            controlWord(t);
        }
        break;
    case TokenKind::ControlSymbol:
        if (!skipFallback(t.end()))
            controlSymbol(t);
        break;
    case TokenKind::HexByte:
        // skipFallback() has to be asked first, because the count must go down even in a
        // destination whose text is dropped.
        if (!skipFallback(t.end()) && state_.destination == Destination::Main && !state_.deleted)
            byte(static_cast<unsigned char>(t.parameter), t.offset, t.end());
        break;
    case TokenKind::Text:
        text(t);
        break;
    case TokenKind::Binary:
        // The data belongs to the \bin before it: a colour table made for the header goes
        // after the data, never between the word and the bytes it announces.
        if (headerOpen_ && depth_ == 1)
            tables_.newColorTableAt = t.end();
        // Data of a \bin that stood in for a \uN's fallback belongs to that character.
        if (skipBinary_ && fallbackOwner_ && !paragraph_.content.units.empty()) {
            paragraph_.content.units.back().end = t.end();
            paragraph_.end = t.end();
        }
        skipBinary_ = false;
        break;
    }
}

bool Reader::skipFallback(std::uint32_t end) {
    if (fallback_ <= 0)
        return false;
    --fallback_;
    if (fallbackOwner_ && !paragraph_.content.units.empty()) {
        paragraph_.content.units.back().end = end;
        paragraph_.end = end;
    }
    return true;
}

void Reader::openGroup(const Token& token) {
    // A brace cuts a fallback short, whatever count is left.
    endFallback();
    if (recordFrames_) {
        // Frames are added here and not removed when the group closes; each one points to its
        // parent by index. A paragraph's snapshot can therefore name its innermost open group and
        // still find the whole chain long afterwards.
        frames_.push_back(Frame{arenaTop_, state_});
        arenaTop_ = int(frames_.size()) - 1;
    } else {
        local_.push_back(state_);
    }
    ++depth_;
    if (headerOpen_) {
        // The first group sets the earliest place for a colour table, just after its brace. A
        // nested group or a second outer one ends the header, after which only the end of a font
        // table can move the place.
        if (depth_ == 1 && !headerStarted_)
            tables_.newColorTableAt = token.end();
        else
            headerOpen_ = false;
        headerStarted_ = true;
    }
}

void Reader::closeGroup(const Token& token) {
    endFallback();
    // Taken before the state is restored, since the checks below compare the destination being
    // left with the one returned to.
    const Destination closing = state_.destination;
    // Groups opened during this run are closed first. When they run out, the chain in `frames_`
    // supplies the groups that were already open at the starting point, so a slice may close more
    // groups than it opens.
    if (!local_.empty()) {
        state_ = local_.back();
        local_.pop_back();
    } else if (arenaTop_ >= 0) {
        state_ = frames_[std::size_t(arenaTop_)].state;
        arenaTop_ = frames_[std::size_t(arenaTop_)].parent;
    } else {
        return; // an unmatched brace changes nothing
    }
    --depth_;
    if (!readTables_)
        return;
    // The destination differs only when the table's own group closes; a group nested inside the
    // table returns to ColorTable and does not count as its end.
    if (closing == Destination::ColorTable && state_.destination != Destination::ColorTable) {
        // A last colour without its semicolon, as in \red255}, still becomes an entry.
        if (red_ >= 0 || green_ >= 0 || blue_ >= 0)
            endColorEntry();
        tables_.colorTableClose = token.offset;
    }
    // Moves the place for a new colour table behind the font table, but not once story text or a
    // paragraph mark has been met.
    if (closing == Destination::FontTable && state_.destination != Destination::FontTable &&
        paragraphs_.empty() && !paragraphStarted_)
        tables_.newColorTableAt = token.end();
}

void Reader::endFallback() {
    if (fallback_ > 0 && fallbackOwner_ && !paragraph_.content.units.empty())
        paragraph_.content.units.back().incomplete = true;
    fallback_ = 0;
    skipBinary_ = false;
}

// Main can change to any destination, and any destination can change to Skipped, but nothing here
// leads back out: that happens when the group closes and the saved state returns. So in
// {\*\fonttbl the \* wins and the table is not read.
void Reader::setDestination(Destination destination) {
    if (state_.destination == Destination::Main)
        state_.destination = destination;
    else if (destination == Destination::Skipped)
        state_.destination = Destination::Skipped;
}

void Reader::controlWord(const Token& t) {
    const WordInfo* info = lookUp(t.name(in_));
    // Done before the unknown word is dropped, so that words the reader does not know also stay
    // ahead of a new colour table.
    if (headerOpen_ && depth_ == 1)
        tables_.newColorTableAt = t.end();
    if (!info)
        return;
    const int parameter = t.hasParameter ? t.parameter : 0;
    if (state_.destination == Destination::FontTable && fontTableWord(*info, parameter))
        return;
    // Every known word inside the colour table stops here, so none of them can produce text or
    // change the formatting.
    if (state_.destination == Destination::ColorTable) {
        colorTableWord(*info, parameter);
        return;
    }
    if (!characterWord(t, *info, parameter) && !formattingWord(t, *info, parameter))
        documentWord(*info, parameter);
}

// Applies to the font named by the latest \fN. A \cpg overrides a charset in either order:
// \fcharset204 stores 1251 and a later \cpg1252 replaces it, while a charset that comes after
// finds an entry and leaves it alone.
bool Reader::fontTableWord(const WordInfo& info, int parameter) {
    if (info.word == Word::Font)
        fontEntry_ = parameter;
    else if (info.word == Word::FontCharset && !tables_.fontCodePages.contains(fontEntry_))
        tables_.fontCodePages.insert(fontEntry_, codePageOfCharset(parameter));
    else if (info.word == Word::FontCodePage)
        tables_.fontCodePages.insert(fontEntry_, parameter);
    else if (info.word == Word::SkippedDestination)
        setDestination(Destination::Skipped);
    // \uN and \ucN still count there, so that their fallback characters are skipped.
    return info.word != Word::Unicode && info.word != Word::UnicodeFallback;
}

void Reader::colorTableWord(const WordInfo& info, int parameter) {
    // A known word after the last semicolon means an entry has been left open; a later semicolon
    // sets this back to true.
    tables_.colorTableTerminated = false;
    // Out of range values are pulled in, so \red300 counts as 255. This also keeps -1 free to mean
    // that a component was not given.
    const int component = std::clamp(parameter, 0, 255);
    if (info.word == Word::Red)
        red_ = component;
    else if (info.word == Word::Green)
        green_ = component;
    else if (info.word == Word::Blue)
        blue_ = component;
    else if (info.word == Word::SkippedDestination)
        setDestination(Destination::Skipped);
}

bool Reader::characterWord(const Token& t, const WordInfo& info, int parameter) {
    switch (info.word) {
    case Word::ParagraphMark:
        endParagraph(t);
        return true;
    case Word::Character: {
        const QChar c(info.character);
        character(QStringView(&c, 1), t.offset, t.end());
        return true;
    }
    case Word::Unicode: {
        int value = parameter;
        // The parameter is a signed 16-bit number, so code units above 32767 are written as
        // negatives: -3913 becomes 61623.
        if (value < 0)
            value += 65536;
        const QChar c(char16_t(std::clamp(value, 0, 65535)));
        const std::size_t unitsBefore = paragraph_.content.units.size();
        character(QStringView(&c, 1), t.offset, t.end());
        fallbackOwner_ = paragraph_.content.units.size() > unitsBefore;
        fallback_ = state_.uc;
        return true;
    }
    default:
        return false;
    }
}

bool Reader::formattingWord(const Token& t, const WordInfo& info, int parameter) {
    switch (info.word) {
    case Word::UnicodeFallback:
        state_.uc = std::int16_t(std::clamp(parameter, 0, 32767));
        return true;
    case Word::Bold:
        // \b and \b1 turn bold on, \b0 turns it off. The token is asked directly because
        // `parameter` is 0 in both the bare and the zero form.
        state_.bold = !t.hasParameter || t.parameter != 0;
        return true;
    case Word::Color:
        state_.color = std::max(parameter, 0);
        return true;
    case Word::Plain:
        state_.bold = false;
        state_.color = -1;
        state_.font = -1;
        state_.deleted = false;
        return true;
    case Word::Font:
        state_.font = parameter;
        return true;
    case Word::Deleted:
        state_.deleted = !t.hasParameter || t.parameter != 0;
        return true;
    default:
        return false;
    }
}

void Reader::documentWord(const WordInfo& info, int parameter) {
    switch (info.word) {
    case Word::AnsiCodePage:
        // The last word to name a code page wins: \ansi\ansicpg1251 ends with 1251, and the
        // opposite order with 1252.
        if (readTables_ && parameter > 0)
            tables_.defaultCodePage = parameter;
        break;
    case Word::Ansi:
    case Word::Mac:
    case Word::Pc:
    case Word::Pca:
        if (readTables_)
            tables_.defaultCodePage = info.word == Word::Ansi  ? 1252
                                      : info.word == Word::Mac ? 10000
                                      : info.word == Word::Pc  ? 437
                                                               : 850;
        break;
    case Word::DefaultFont:
        if (readTables_)
            tables_.defaultFont = parameter;
        break;
    case Word::FontTable:
        // After the tables pass the font table has nothing more to give, so its group is passed
        // over.
        setDestination(readTables_ ? Destination::FontTable : Destination::Skipped);
        break;
    case Word::ColorTable:
        // The first colour table met in the main destination is the one read; a later one is
        // skipped, so its entries cannot shift the colour numbers.
        if (readTables_ && !tables_.hasColorTable && state_.destination == Destination::Main) {
            tables_.hasColorTable = true;
            // A table with no entries yet has none left open.
            tables_.colorTableTerminated = true;
            setDestination(Destination::ColorTable);
        } else {
            setDestination(Destination::Skipped);
        }
        break;
    case Word::SkippedDestination:
        setDestination(Destination::Skipped);
        break;
    default:
        break;
    }
}

void Reader::controlSymbol(const Token& t) {
    // A symbol directly in the outer group ends the header without moving the place for a colour
    // table.
    if (headerOpen_ && depth_ == 1)
        headerOpen_ = false;
    const char16_t symbol = char16_t(t.parameter);
    switch (symbol) {
    case u'*':
        setDestination(Destination::Skipped);
        return;
    // A backslash before a line break means the same as \par.
    case u'\n':
    case u'\r':
        endParagraph(t);
        return;
    case u'~':
    case u'_':
    case u'\\':
    case u'{':
    case u'}': {
        // An escaped character after the last semicolon leaves the table's text unterminated, just
        // as a word does.
        if (state_.destination == Destination::ColorTable)
            tables_.colorTableTerminated = false;
        // \~ is a no-break space and \_ a no-break hyphen; the other three stand for themselves.
        const QChar c(symbol == u'~' ? u'\u00A0' : symbol == u'_' ? u'\u2011' : symbol);
        character(QStringView(&c, 1), t.offset, t.end());
        return;
    }
    default:
        return;
    }
}

void Reader::text(const Token& t) {
    if (headerOpen_ && depth_ == 1)
        headerOpen_ = false;
    const std::string_view bytes = t.bytes(in_);
    const bool reading = state_.destination == Destination::Main && !state_.deleted;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint32_t at = t.offset + std::uint32_t(i);
        if (skipFallback(at + 1))
            continue;
        if (reading)
            byte(static_cast<unsigned char>(bytes[i]), at, at + 1);
        else if (state_.destination == Destination::ColorTable && bytes[i] == ';')
            endColorEntry();
    }
    if (state_.destination == Destination::ColorTable) {
        const auto last = bytes.find_last_not_of(" \t");
        // The last byte that is not a space or tab decides, so "; " still counts as terminated. A
        // token of blanks alone leaves the earlier answer standing.
        if (last != std::string_view::npos)
            tables_.colorTableTerminated = bytes[last] == ';';
    }
}

// An entry with no components is stored as empty rather than dropped, which keeps the later
// entries at their own index. Missing components count as 0, so \red255; gives 0xFF0000; the mask
// removes the opaque alpha that qRgb() adds.
void Reader::endColorEntry() {
    if (red_ < 0 && green_ < 0 && blue_ < 0)
        tables_.colors.push_back(std::nullopt);
    else
        tables_.colors.push_back(qRgb(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)) &
                                 0xFFFFFF);
    red_ = green_ = blue_ = -1;
}

// The answer is kept until the font changes, with 0 meaning that nothing is cached yet.
int Reader::codePage() {
    // The tables are complete when paragraphs are read: the font decides the code page.
    if (state_.font != cachedFont_ || cachedCodePage_ == 0) {
        cachedFont_ = state_.font;
        cachedCodePage_ = tables_.codePageOf(state_);
    }
    return cachedCodePage_;
}

void Reader::byte(unsigned char value, std::uint32_t begin, std::uint32_t end) {
    // Code pages may still change on this pass, so nothing is decoded; a space stands in for the
    // byte, enough to mark that the story has begun.
    if (readTables_) {
        character(u" ", begin, end);
        return;
    }
    const CodePage& page = codePages.get(codePage());
    // Joins the waiting byte with this one and gives the result the range of both. In code page
    // 932, \'82\'a0 becomes one character whose range starts at the first backslash and ends after
    // the a0.
    if (pendingLead_) {
        pendingLead_ = false;
        const char pair[2] = {char(lead_), char(value)};
        const QString decoded = page.decode(pair, 2);
        character(decoded, leadBegin_, end);
        return;
    }
    if (page.isLeadByte(value)) {
        pendingLead_ = true;
        lead_ = value;
        leadBegin_ = begin;
        leadEnd_ = end;
        return;
    }
    if (page.decodesAlone(value)) {
        // Shortcut for bytes that decode on their own, which avoids building a string for each.
        const QChar c(page.decodeByte(value));
        character(QStringView(&c, 1), begin, end);
        return;
    }
    const char single = char(value);
    character(page.decode(&single, 1), begin, end);
}

// Decodes a lead byte whose second byte did not come, and marks the unit it yields as incomplete.
// It must run while the font that the byte was read under is still in force.
void Reader::flushLeadByte() {
    if (!pendingLead_)
        return;
    pendingLead_ = false;
    const char single = char(lead_);
    character(codePages.get(codePage()).decode(&single, 1), leadBegin_, leadEnd_);
    if (!paragraph_.content.units.empty())
        paragraph_.content.units.back().incomplete = true;
}

// Finds the token that ends exactly at `offset` by binary search, which relies on the tokens being
// sorted by offset. At the very start of the input, or when the offset falls inside a token, the
// answer is Delimited.
Token::Ending Reader::endingAt(std::uint32_t offset) const {
    const auto it =
        std::lower_bound(tokens_.begin(), tokens_.end(), offset,
                         [](const Token& t, std::uint32_t at) { return t.offset < at; });
    if (it == tokens_.begin() || (it - 1)->end() != offset)
        return Token::Ending::Delimited;
    return (it - 1)->ending(in_);
}

// Called at the first character or mark, not right after the previous mark. Formatting words in
// between therefore lie before `begin`, and their effect is carried by the snapshot.
void Reader::startParagraphAt(std::uint32_t begin) {
    paragraphStarted_ = true;
    paragraph_.begin = begin;
    paragraph_.end = begin;
    paragraph_.start = snapshot();
    paragraph_.before = endingAt(begin);
}

void Reader::character(QStringView chars, std::uint32_t begin, std::uint32_t end) {
    if (state_.destination != Destination::Main || state_.deleted || chars.isEmpty())
        return;
    if (!paragraphStarted_)
        startParagraphAt(begin);
    if (readTables_)
        return; // only where the story starts matters on this pass
    ParagraphText& content = paragraph_.content;
    const UnitContext context{codePage(), state_.uc};
    const CharFormat format = tables_.formatOf(state_);
    // Pending text shares a single format, so it must be handed over before `pendingFormat_`
    // changes.
    if (format != pendingFormat_)
        flushText();
    pendingFormat_ = format;
    pendingText_ += chars;
    // Units and contexts get one element per UTF-16 unit, in step with the text. When one source
    // sequence decodes to two units, both carry the same full range.
    for (qsizetype i = 0; i < chars.size(); ++i) {
        content.units.push_back(Unit{begin, end, false});
        content.contexts.push_back(context);
    }
    paragraph_.end = end;
}

void Reader::flushText() {
    builder_.addText(pendingText_, pendingFormat_);
    pendingText_.clear();
}

// The pending text must reach the builder before its story is taken. The builder and the paragraph
// are then replaced, so nothing carries over into the next one.
void Reader::pushParagraph() {
    flushText();
    paragraph_.content.story = builder_.take();
    builder_ = StoryBuilder();
    paragraphs_.push_back(std::move(paragraph_));
    paragraph_ = ReadParagraph{};
    paragraphStarted_ = false;
}

void Reader::endParagraph(const Token& mark) {
    // Only the destination is checked, so a mark inside deleted text still ends the paragraph.
    if (state_.destination != Destination::Main)
        return;
    // An empty paragraph begins and ends at the offset of its mark. In any other case `end` stays
    // behind the last character, so the mark itself lies outside the paragraph's range.
    if (!paragraphStarted_)
        startParagraphAt(mark.offset);
    pushParagraph();
}

} // namespace wordproc::rtf
