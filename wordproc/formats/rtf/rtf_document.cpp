/*
 * Keeps an RTF file as its original bytes plus a list of paragraphs, each with its place in the
 * file, its text and, once edited, its new bytes. The constructor reads the tables and then the
 * paragraphs; apply() registers colours, hands each paragraph its edits, and rewrite() turns them
 * into splices, joins the bytes and reads them back so that later edits fit them. serialize()
 * copies the original and puts in the colour additions and the rewritten slices. The list of
 * colours and the text added to the colour table must grow together, or colour numbers would point
 * at wrong entries.
 */
#include "wordproc/formats/rtf/rtf_document.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/rtf/rtf_reader.h"
#include "wordproc/formats/rtf/rtf_tokenizer.h"
#include "wordproc/formats/shared/code_page.h"
#include "wordproc/formats/shared/paragraph_edits.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace wordproc::rtf {

namespace {

// Bytes that would extend a control word written right before them without a delimiter.
bool extendsControlWord(char c) {
    // After \b a letter would change the word's name, a digit or minus would become its number,
    // and a space would be swallowed as its delimiter.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-';
}

void appendUnicode(std::string& out, char16_t unit, int fallbackCount) {
    const int value = unit > 32767 ? int(unit) - 65536 : int(unit);
    out += "\\u" + std::to_string(value);
    // With no fallback character to end the number, a space has to, or a digit that follows would
    // be read as part of it.
    if (fallbackCount <= 0)
        out += ' ';
    else
        out.append(std::size_t(fallbackCount), '?');
}

// A replacement text as RTF in the code page and \uc setting where it is written.
std::string encodeText(const QString& text, const UnitContext& context) {
    const CodePage& page = *CodePage::windows(context.codePage);
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case u'\v':
        case u'\r':
        case u'\n':
            // A replacement stays inside its paragraph: a break becomes a line break.
            out += "\\line ";
            continue;
        case u'\f':
            out += "\\page ";
            continue;
        case u'\u00A0':
            out += "\\~";
            continue;
        case u'\u2011':
            out += "\\_";
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            continue;
        }
        // A surrogate pair is offered to the code page as one character; a lone surrogate is
        // treated as a single unit.
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = QStringView(text).mid(i, pair ? 2 : 1);
        const std::optional<QByteArray> bytes = c >= 0x20 ? page.encode(character) : std::nullopt;
        if (bytes && bytes->size() == 1) {
            static const char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(bytes->at(0));
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 15];
            continue;
        }
        for (const QChar unit : character)
            appendUnicode(out, unit.unicode(), context.uc);
        // The low surrogate has been written together with the high one.
        if (pair)
            ++i;
    }
    return out;
}

// One change to a slice: at offset at of the old bytes, drop remove bytes and write insert.
// Offsets refer to the old slice throughout, so splices do not shift each other.
struct Splice {
    std::uint32_t at = 0;
    std::uint32_t remove = 0;
    std::string insert;
};

// Writes a paragraph's new bytes: the original slice with the splices applied, keeping
// apart what a splice would let run together: a delimiter space after a control word, an
// empty group after a \' that lacks its hex digits.
class SliceWriter {
public:
    using Ending = Token::Ending;
    // The endings list the token ends that leave a control word or escape open, in ascending order
    // as the binary search in original() needs; before tells how the bytes ahead of the slice end.
    SliceWriter(std::string_view slice, std::vector<std::pair<std::uint32_t, Ending>> endings,
                Ending before)
        : slice_(slice), endings_(std::move(endings)), pending_(before), before_(before) {}

    void original(std::uint32_t from, std::uint32_t to) {
        if (from >= to)
            return;
        // Bytes that directly followed each other in the old slice already read correctly and are
        // left as they are. The initial 0 makes a copy from the start of the slice count as
        // following on from what stands before it.
        if (from != lastOriginalEnd_)
            separate(slice_[from]);
        out_.append(slice_.substr(from, to - from));
        // Finds out whether the copied part stops right behind an open control word, which the
        // next bytes could then extend.
        const auto it = std::lower_bound(endings_.begin(), endings_.end(), to,
                                         [](const std::pair<std::uint32_t, Ending>& e,
                                            std::uint32_t at) { return e.first < at; });
        pending_ = it != endings_.end() && it->first == to ? it->second : Ending::Delimited;
        lastOriginalEnd_ = to;
    }
    void inserted(const std::string& bytes) {
        if (bytes.empty())
            return;
        separate(bytes[0]);
        out_ += bytes;
        pending_ = Ending::Delimited;
        // An offset at which no copy starts, so that the next original bytes are checked against
        // the inserted ones.
        lastOriginalEnd_ = UINT32_MAX;
    }
    // next is the byte that follows the slice in the file. If the slice's last bytes were copied
    // unchanged, that join is the old one and needs nothing.
    std::string finish(std::optional<char> next) {
        if (lastOriginalEnd_ != slice_.size() && next)
            separate(*next);
        return std::move(out_);
    }

private:
    // The output so far ends in a \' that lacks one or both of its hex digits.
    bool openHexEscape() const {
        // Four bytes are enough: the two of \', one digit, and the byte before them, which shows
        // whether the backslash is itself escaped. If the file has an open \' just before the
        // slice, it is put in front, as it is not part of the output.
        std::string tail = before_ == Ending::Apostrophe ? "\\'" : "";
        tail += out_.substr(out_.size() - std::min<std::size_t>(out_.size(), 4));
        tail = tail.substr(tail.size() - std::min<std::size_t>(tail.size(), 4));
        const auto opensAt = [&](std::size_t at) {
            return tail.size() >= at + 2 && tail.compare(at, 2, "\\'") == 0 &&
                   (at == 0 || tail[at - 1] != '\\');
        };
        const std::size_t n = tail.size();
        // The first test finds \' without digits, the second \' with one.
        return (n >= 2 && opensAt(n - 2)) ||
               (n >= 3 && opensAt(n - 3) && std::isxdigit(static_cast<unsigned char>(tail[n - 1])));
    }
    // Called before bytes that did not follow the output originally. After \b, the text "a" gives
    // "\b a"; after \'4, the text "1" gives "\'4{}1", so that the 1 is not taken as the second
    // digit.
    void separate(char next) {
        if (std::isxdigit(static_cast<unsigned char>(next)) && openHexEscape())
            out_ += "{}";
        else if ((pending_ == Ending::InName || pending_ == Ending::InNumber) &&
                 extendsControlWord(next))
            out_ += ' ';
        pending_ = Ending::Delimited;
    }

    std::string_view slice_;
    std::vector<std::pair<std::uint32_t, Ending>> endings_;
    std::string out_;
    Ending pending_;
    Ending before_; // how the bytes before the slice end
    std::uint32_t lastOriginalEnd_ = 0;
};

// Only CR and LF (which RTF ignores) between two offsets.
bool onlyLineEnds(std::string_view slice, std::uint32_t from, std::uint32_t to) {
    // An empty range passes too, so units that touch each other are joined.
    for (std::uint32_t i = from; i < to; ++i)
        if (slice[i] != '\r' && slice[i] != '\n')
            return false;
    return true;
}

} // namespace

namespace {

// The document is its outermost group: what follows the brace that closes it (text some
// programs append, a second document) is not part of it, is not read, and stays in the file
// as it is. Unmatched closing braces before it change nothing, as in the reader.
void dropAfterDocumentEnd(std::vector<Token>& tokens) {
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::GroupOpen) {
            ++depth;
        } else if (tokens[i].kind == TokenKind::GroupClose && depth > 0 && --depth == 0) {
            // The closing brace itself is kept. If the outermost group is never closed, this line
            // is not reached and every token stays.
            tokens.resize(i + 1);
            return;
        }
    }
}

} // namespace

RtfDocument::RtfDocument(QByteArray bytes) : original_(std::move(bytes)) {
    // Offsets into the file are kept in 32 bits, so the size is limited before anything is
    // tokenized.
    if (original_.size() >= maxExpandedSize)
        throw FormatError(QStringLiteral("The RTF file is too large."));
    // White space before the signature is skipped for this check only; all offsets still count
    // from the first byte of the file.
    qsizetype start = 0;
    while (start < original_.size() && (original_[start] == ' ' || original_[start] == '\r' ||
                                        original_[start] == '\n' || original_[start] == '\t'))
        ++start;
    if (!QByteArrayView(original_).sliced(start).startsWith("{\\rtf"))
        throw FormatError(QStringLiteral("The file is not an RTF document."));
    const std::string_view input(original_.constData(), std::size_t(original_.size()));
    std::vector<Token> tokens = tokenize(input);
    dropAfterDocumentEnd(tokens);
    // Tables first, so that every paragraph is read with the whole font and colour tables,
    // as a rewritten paragraph is read again later.
    std::vector<Frame> unused;
    // This pass is run for the tables; the frames it yields are thrown away, and the second pass
    // collects the ones that are kept.
    Reader(input, tokens, tables_, unused, Reader::Pass::Tables).run();
    Reader reader(input, tokens, tables_, frames_, Reader::Pass::Paragraphs);
    for (ReadParagraph& read : reader.run()) {
        Paragraph paragraph;
        paragraph.begin = read.begin;
        paragraph.end = read.end;
        paragraph.start = read.start;
        paragraph.before = read.before;
        paragraph.content = std::move(read.content);
        // Units are kept relative to their paragraph's slice, as rewriting produces them.
        for (Unit& unit : paragraph.content.units) {
            unit.begin -= paragraph.begin;
            unit.end -= paragraph.begin;
        }
        paragraphs_.push_back(std::move(paragraph));
    }
    rebuildStory();
}

// The current bytes of a paragraph, as a view into the original or into the rewritten string. The
// view ends with the next rewrite of that paragraph.
std::string_view RtfDocument::sliceOf(const Paragraph& paragraph) const {
    if (paragraph.rewritten)
        return *paragraph.rewritten;
    return std::string_view(original_.constData() + paragraph.begin,
                            paragraph.end - paragraph.begin);
}

void RtfDocument::apply(const QList<StoryEdit>& edits) {
    // Colours first: a colour table that cannot take a new entry refuses the whole batch.
    for (const StoryEdit& edit : edits)
        if (edit.format.color)
            colorIndexFor(*edit.format.color);
    // Each paragraph receives its edits in positions of its own text. The length given here leaves
    // out the paragraph mark, which only rebuildStory() adds.
    forEachParagraphsEdits(
        paragraphs_, edits,
        [](const Paragraph& paragraph) { return paragraph.content.story.text.size(); },
        [this](Paragraph& paragraph, const QList<StoryEdit>& local) { rewrite(paragraph, local); });
    // A replacement can change a paragraph's length, which moves the start of all that follow.
    rebuildStory();
}

// Turns all edits of a paragraph into splices against its old bytes, then writes the new slice in
// one pass from left to right. Because nothing is changed until the end, the units' offsets stay
// valid while the splices are gathered.
void RtfDocument::rewrite(Paragraph& paragraph, const QList<StoryEdit>& edits) {
    const std::string_view slice = sliceOf(paragraph);
    const std::vector<Token> tokens = tokenize(slice);
    std::vector<std::pair<std::uint32_t, Token::Ending>> endings;
    for (const Token& token : tokens)
        if (const Token::Ending ending = token.ending(slice); ending != Token::Ending::Delimited)
            endings.emplace_back(token.end(), ending);
    const ParagraphText& current = paragraph.content;
    const auto& units = current.units;
    const qsizetype count = qsizetype(units.size());
    // Tells whether the unit whose bytes end at this offset is marked incomplete. The search runs
    // from the back and stops at the first unit that ends earlier.
    const auto incompleteEndsAt = [&](std::uint32_t at) {
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (units[std::size_t(i)].end == at)
                return units[std::size_t(i)].incomplete;
            if (units[std::size_t(i)].end < at)
                break;
        }
        return false;
    };

    std::vector<Splice> splices;
    for (const StoryEdit& edit : edits) {
        const qsizetype s = edit.start;
        const qsizetype e = edit.end;
        const std::string words = formatWords(edit.format);
        if (edit.replacement) {
            // New text goes where the first replaced unit began, behind the last unit if the edit
            // starts at the end, and at offset 0 if the paragraph has no units.
            const std::uint32_t at = s < count   ? units[std::size_t(s)].begin
                                     : count > 0 ? units[std::size_t(count - 1)].end
                                                 : 0;
            const UnitContext context = s < count ? current.contexts[std::size_t(s)]
                                        : count > 0
                                            ? current.contexts[std::size_t(count - 1)]
                                            : UnitContext{tables_.codePageOf(paragraph.start.state),
                                                          paragraph.start.state.uc};
            std::string text = encodeText(*edit.replacement, context);
            // The group keeps the new formatting from reaching the text behind it. Without
            // formatting, braces are added only after an incomplete unit, so that the new bytes
            // are not read as its continuation.
            if (!text.empty() && !words.empty())
                text = "{" + words + " " + text + "}";
            else if (!text.empty() && incompleteEndsAt(at))
                text = "{" + text + "}";
            // Pushed before the deletions: it removes nothing, so the cursor stays at this offset
            // and a deletion starting here is still carried out.
            splices.push_back(Splice{at, 0, std::move(text)});
            // Only the bytes of the units themselves are cut, with touching units taken together.
            // Control words and braces between them stay, so groups remain balanced and later text
            // keeps its formatting.
            for (qsizetype i = s; i < e;) {
                qsizetype j = i + 1;
                while (j < e && units[std::size_t(j)].begin == units[std::size_t(j - 1)].end)
                    ++j;
                const std::uint32_t from = units[std::size_t(i)].begin;
                const std::uint32_t to = units[std::size_t(j - 1)].end;
                if (to > from)
                    splices.push_back(Splice{from, to - from, {}});
                i = j;
            }
        } else if (!words.empty()) {
            // Every stretch without control words or braces in between gets a group of its own.
            // With colour 1 on all four letters, "ab\b cd" becomes "{\cf1 ab}\b {\cf1 cd}"; one
            // group around everything would end the effect of \b at its closing brace.
            for (qsizetype i = s; i < e;) {
                qsizetype j = i + 1;
                while (j < e && onlyLineEnds(slice, units[std::size_t(j - 1)].end,
                                             units[std::size_t(j)].begin))
                    ++j;
                splices.push_back(Splice{units[std::size_t(i)].begin, 0, "{" + words + " "});
                splices.push_back(Splice{units[std::size_t(j - 1)].end, 0, "}"});
                i = j;
            }
        }
    }
    // The sort must be stable, since splices at the same offset have to keep the order in which
    // they were made.
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.at < b.at; });

    SliceWriter writer(slice, std::move(endings), paragraph.before);
    std::uint32_t cursor = 0;
    for (const Splice& splice : splices) {
        // A splice that starts inside bytes already dropped is passed over; one that starts
        // exactly at the cursor is still applied.
        if (splice.at < cursor)
            continue;
        writer.original(cursor, splice.at);
        writer.inserted(splice.insert);
        cursor = splice.at + splice.remove;
    }
    writer.original(cursor, std::uint32_t(slice.size()));
    // The byte behind the paragraph decides whether the end of the new slice needs a separator; at
    // the end of the file there is none.
    std::optional<char> next;
    if (paragraph.end < std::uint32_t(original_.size()))
        next = original_[paragraph.end];
    std::string bytes = writer.finish(next);
    // If the bytes came out the same, the paragraph and the modified flag are left alone.
    if (bytes == slice)
        return;

    // Read before bytes is moved away. After the assignment below, slice must not be used, because
    // on a second rewrite it is a view of the string being replaced.
    paragraph.content = readSlice(bytes, paragraph);
    paragraph.rewritten = std::move(bytes);
    modified_ = true;
}

// Reads new bytes from the paragraph's own starting state and with the document's tables, so that
// text, units and contexts match the rewritten slice and the next edit can build on them.
ParagraphText RtfDocument::readSlice(std::string_view slice, const Paragraph& paragraph) {
    // After a control word without delimiter the slice is read behind a stand-in word that
    // ends the same way, so that a space which the rewrite put first counts as that word's
    // delimiter.
    const std::string_view standIn = paragraph.before == Token::Ending::InName       ? "\\x"
                                     : paragraph.before == Token::Ending::InNumber   ? "\\x0"
                                     : paragraph.before == Token::Ending::Apostrophe ? "\\'"
                                                                                     : "";
    const std::uint32_t shift = std::uint32_t(standIn.size());
    std::string prefixed;
    if (shift) {
        // slice now points into prefixed, which therefore has to live until the reader is done.
        prefixed.reserve(slice.size() + shift);
        prefixed.append(standIn);
        prefixed.append(slice);
        slice = prefixed;
    }
    const std::vector<Token> tokens = tokenize(slice);
    Reader reader(slice, tokens, tables_, frames_, Reader::Pass::Paragraph, paragraph.start);
    ParagraphText content;
    for (ReadParagraph& read : reader.run()) {
        // A rewritten paragraph holds no paragraph mark; should one appear, its text
        // still belongs to this paragraph.
        for (StoryRun run : read.content.story.runs) {
            // Each part's runs count from its own beginning, so they are moved by the length of
            // the text gathered so far.
            run.start += content.story.text.size();
            content.story.runs.append(run);
        }
        content.story.text += read.content.story.text;
        content.units.insert(content.units.end(), read.content.units.begin(),
                             read.content.units.end());
        content.contexts.insert(content.contexts.end(), read.content.contexts.begin(),
                                read.content.contexts.end());
    }
    for (Unit& unit : content.units) {
        unit.begin -= shift;
        unit.end -= shift;
    }
    return content;
}

// Returns the number to use with \cf, adding the colour if the table lacks it. The alpha bits are
// cleared first, so colours that differ only there share an entry.
int RtfDocument::colorIndexFor(QRgb color) {
    color &= 0xFFFFFF;
    for (std::size_t i = 0; i < tables_.colors.size(); ++i)
        if (tables_.colors[i] == color)
            return int(i);
    const std::uint32_t at =
        tables_.hasColorTable ? tables_.colorTableClose : tables_.newColorTableAt;
    // serialize() writes the addition in one forward pass ahead of the paragraphs, so a place
    // behind the start of the first one cannot be used.
    if (!paragraphs_.empty() && at > paragraphs_.front().begin)
        throw FormatError(QStringLiteral(
            "The document's colour table comes after its text, so no colour can be added."));
    // A new table has no unfinished entry to close; createdColorTable_ makes serialize() write the
    // surrounding group as well.
    if (!tables_.hasColorTable) {
        tables_.hasColorTable = true;
        createdColorTable_ = true;
        tables_.colorTableTerminated = true;
    }
    // The last entry lacks its semicolon, and without one the new colour would run into it.
    if (!tables_.colorTableTerminated) {
        colorTableAddition_ += ';';
        tables_.colorTableTerminated = true;
    }
    if (tables_.colors.empty()) {
        // Entry 0 is the automatic colour that \cf0 and unset text use.
        colorTableAddition_ += ';';
        tables_.colors.push_back(std::nullopt);
    }
    // For red in a document without a table the whole addition is ";\red255\green0\blue0;" and the
    // index returned is 1.
    colorTableAddition_ += "\\red" + std::to_string(qRed(color)) + "\\green" +
                           std::to_string(qGreen(color)) + "\\blue" + std::to_string(qBlue(color)) +
                           ";";
    tables_.colors.push_back(color);
    modified_ = true;
    return int(tables_.colors.size()) - 1;
}

// The control words for a change, such as "\cf1\b0", without the space that must end them; the
// callers add it. An empty result means there is nothing to format. Within apply() the colour is
// already in the table, so the call only looks it up.
std::string RtfDocument::formatWords(const FormatChange& format) {
    std::string words;
    if (format.color)
        words += "\\cf" + std::to_string(colorIndexFor(*format.color));
    if (format.bold)
        words += *format.bold ? "\\b" : "\\b0";
    return words;
}

// Moves through the original once: unchanged bytes are copied, and the cursor jumps over each
// slice that was replaced. With no change at all, the last copy returns the original bytes.
QByteArray RtfDocument::serialize() const {
    QByteArray out;
    out.reserve(original_.size() + 1024);
    std::uint32_t cursor = 0;
    const auto copyTo = [&](std::uint32_t to) {
        out.append(original_.constData() + cursor, to - cursor);
        cursor = to;
    };
    // Comes before the paragraphs because copyTo() can only move forward; colorIndexFor() has made
    // sure that the place lies ahead of them.
    if (!colorTableAddition_.empty()) {
        if (createdColorTable_) {
            copyTo(tables_.newColorTableAt);
            out.append("{\\colortbl");
            out.append(colorTableAddition_.data(), qsizetype(colorTableAddition_.size()));
            out.append("}");
        } else {
            // New entries go right before the brace that closes the existing table, so the numbers
            // of the old ones do not change.
            copyTo(tables_.colorTableClose);
            out.append(colorTableAddition_.data(), qsizetype(colorTableAddition_.size()));
        }
    }
    for (const Paragraph& paragraph : paragraphs_) {
        if (!paragraph.rewritten)
            continue;
        copyTo(paragraph.begin);
        out.append(paragraph.rewritten->data(), qsizetype(paragraph.rewritten->size()));
        cursor = paragraph.end;
    }
    copyTo(std::uint32_t(original_.size()));
    return out;
}

// Joins the paragraphs' texts and moves their runs to match. Every paragraph is followed by a
// mark, the last one too: "ab" and "c" start at 0 and 3 and give a story of five characters.
void RtfDocument::rebuildStory() {
    Story story;
    for (Paragraph& paragraph : paragraphs_) {
        paragraph.storyStart = story.text.size();
        for (StoryRun run : paragraph.content.story.runs) {
            run.start += paragraph.storyStart;
            story.runs.append(run);
        }
        story.text += paragraph.content.story.text;
        story.text += QChar(paragraphMark);
    }
    story_ = std::move(story);
}

} // namespace wordproc::rtf
