/*
 * Turns an HTML page into a story whose UTF-16 units each know the byte range they came from, and
 * turns story edits back into small changes to those bytes, so the markup around the text stays as
 * it was. The constructor brings the page into one byte string and calls read, which tokenizes it,
 * picks the charset and lets StoryReader fill text, units and formats in step. apply converts
 * edits to splices against the current bytes, joins them into a new string and reads everything
 * again, so story and ranges match the bytes before the next edit. serialize hands out the bytes,
 * encoded again as UTF-16 if the page arrived that way.
 */
#include "wordproc/formats/html/html_document.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/html/html_entities.h"
#include "wordproc/formats/html/html_tokenizer.h"
#include "wordproc/story/story_builder.h"

#include <QColor>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <string_view>

namespace wordproc::html {

namespace {

// Three bytes. At the start of the page they settle the charset in charsetOf and are skipped by
// readText, so they stay in the file without becoming story text.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// The white space that readText collapses and trimmed strips. A no-break space is not in the set,
// so it survives as a character of its own.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isOneOf(std::string_view input, const Token& tag,
             std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (tag.is(input, name))
            return true;
    return false;
}

// Both the start and the end tag of these elements end the current paragraph in step, so text
// directly before a nested block and text after it land in separate paragraphs.
bool isBlock(std::string_view input, const Token& tag) {
    return isOneOf(input, tag,
                   {"p",        "div",        "h1",         "h2",      "h3",      "h4",    "h5",
                    "h6",       "li",         "ul",         "ol",      "dl",      "dt",    "dd",
                    "table",    "tr",         "td",         "th",      "caption", "thead", "tbody",
                    "tfoot",    "blockquote", "pre",        "address", "center",  "hr",    "form",
                    "fieldset", "section",    "article",    "header",  "footer",  "nav",   "aside",
                    "main",     "figure",     "figcaption", "details", "dialog",  "dir",   "menu",
                    "body",     "html"});
}

// Elements that step must not push on its stack: with no end tag to pop them, their formatting
// would spread over the text that follows.
bool isVoid(std::string_view input, const Token& tag) {
    return tag.selfClosing ||
           isOneOf(input, tag,
                   {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                    "param", "source", "track", "wbr", "basefont", "frame", "keygen"});
}

// Elements whose content a reader of the page does not see as text.
bool hidesContent(std::string_view input, const Token& tag) {
    return isOneOf(input, tag, {"head", "script", "style", "title", "template", "xml"});
}

// Changes ASCII letters only, so the length and the position of each byte stay the same;
// declaredCharset relies on this when it searches the lowered copy and cuts from the original.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// Returns a view into the caller's memory, so the text must outlive the result.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// An open element on StoryReader's stack. An empty bold or color means the element says nothing
// about it, and the value comes from an element further out; bold set to false is different, as it
// overrides an outer bold.
struct Element {
    std::string name;
    std::optional<bool> bold;
    std::optional<QRgb> color;
    bool hides = false;
};

// The value may be a name or a # form, as QColor reads them; what QColor rejects gives no colour.
// The mask drops the alpha byte that rgb() sets, so "red" becomes 0xFF0000.
std::optional<QRgb> colorOf(std::string_view value) {
    const QColor color = QColor::fromString(QLatin1StringView(trimmed(value)));
    if (!color.isValid())
        return std::nullopt;
    return color.rgb() & 0xFFFFFF;
}

// Bold and colour that a start tag gives its content.
Element elementOf(std::string_view input, const Token& tag) {
    Element element;
    element.name = lowered(tag.name(input));
    if (isOneOf(input, tag, {"b", "strong", "h1", "h2", "h3", "h4", "h5", "h6", "th"}))
        element.bold = true;
    const std::string_view bytes = tag.bytes(input);
    if (tag.is(input, "font"))
        if (const auto color = attribute(bytes, "color"))
            element.color = colorOf(*color);
    // Read after the tag's own defaults, so a style wins over them: font-weight:normal on a
    // heading makes its text not bold. A later declaration wins over an earlier one in the same
    // way.
    if (const auto style = attribute(bytes, "style")) {
        std::string_view rest = *style;
        while (!rest.empty()) {
            // Without a further ';' the search gives npos and the minimum gives the rest's length.
            // For "color:red;font-weight:bold" the first round takes 9 bytes and drops 10, the
            // second takes the remaining 16 and drops 16, which leaves rest empty and ends the
            // loop.
            const std::size_t end = std::min(rest.find(';'), rest.size());
            const std::string_view declaration = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            const std::size_t colon = declaration.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string property = lowered(trimmed(declaration.substr(0, colon)));
            const std::string value = lowered(trimmed(declaration.substr(colon + 1)));
            if (property == "color") {
                // A colour that cannot be read leaves the one already found in place.
                if (const auto color = colorOf(value))
                    element.color = color;
            } else if (property == "font-weight") {
                if (value == "bold" || value == "bolder" || value == "700" || value == "800" ||
                    value == "900")
                    element.bold = true;
                else if (value == "normal" || value == "lighter" || value == "400" ||
                         value == "100" || value == "200" || value == "300")
                    element.bold = false;
            }
        }
    }
    element.hides = hidesContent(input, tag);
    return element;
}

// The charset a <meta> tag declares, from charset="..." or content="...; charset=...".
std::optional<QByteArray> declaredCharset(std::string_view input, const Token& tag) {
    const std::string_view bytes = tag.bytes(input);
    if (const auto charset = attribute(bytes, "charset"))
        return QByteArray(charset->data(), qsizetype(charset->size()));
    const auto content = attribute(bytes, "content");
    if (!content)
        return std::nullopt;
    const std::string lower = lowered(*content);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return std::nullopt;
    // The 8 is the length of "charset=". From "text/html; charset=windows-1252" this leaves
    // "windows-1252". The view points into content, so the name is copied into the result before
    // content goes away.
    std::string_view value = std::string_view(*content).substr(at + 8);
    const std::size_t end = value.find_first_of("; \"'");
    return QByteArray(value.data(), qsizetype(std::min(end, value.size())));
}

// A byte-order mark outranks what the page declares. After it the first meta tag before the body
// with a charset that CodePage knows decides; an unknown name is passed over and the search goes
// on. With no usable declaration the page is read as UTF-8.
std::shared_ptr<CodePage> charsetOf(std::string_view input, const std::vector<Token>& tokens) {
    if (input.starts_with(utf8Bom))
        return CodePage::utf8();
    for (const Token& token : tokens) {
        if (token.kind != TokenKind::StartTag)
            continue;
        if (token.is(input, "body"))
            break;
        if (!token.is(input, "meta"))
            continue;
        if (const auto name = declaredCharset(input, token)) {
            // A page that calls itself UTF-16 without a byte-order mark is read as UTF-8.
            if (name->toLower().startsWith("utf-16"))
                return CodePage::utf8();
            if (auto page = CodePage::named(*name))
                return page;
        }
    }
    return CodePage::utf8();
}

// Reads the body's text as a browser shows it, each character with its bytes.
class StoryReader {
public:
    StoryReader(std::string_view input, const std::vector<Token>& tokens, const CodePage& page)
        : in_(input), tokens_(tokens), page_(page) {}

    // Entry i of text, units and formats describes the same UTF-16 unit, so the three must start
    // empty and grow or shrink together; add and endParagraph keep to that.
    void run(QString& text, std::vector<HtmlDocument::Unit>& units,
             std::vector<CharFormat>& formats) {
        text_ = &text;
        units_ = &units;
        formats_ = &formats;
        bool hasBody = false;
        // A page without a body start tag is read from its first token, so a bare fragment still
        // has text.
        for (const Token& token : tokens_)
            if (token.kind == TokenKind::StartTag && token.is(in_, "body"))
                hasBody = true;
        inBody_ = !hasBody;
        for (const Token& token : tokens_)
            step(token);
        // Closes a last paragraph that no block tag ended; it does nothing if one already did.
        endParagraph(std::uint32_t(in_.size()));
    }

private:
    void step(const Token& token) {
        switch (token.kind) {
        case TokenKind::StartTag:
            if (token.is(in_, "body")) {
                inBody_ = true;
                // Drops what is still open from before the body. Otherwise a head without an end
                // tag would stay on the stack and hide the whole page.
                stack_.clear();
            }
            if (isBlock(in_, token) || token.is(in_, "br"))
                endParagraph(token.offset);
            if (token.is(in_, "pre"))
                ++pre_;
            if (!isVoid(in_, token))
                stack_.push_back(elementOf(in_, token));
            break;
        case TokenKind::EndTag: {
            if (isBlock(in_, token))
                endParagraph(token.offset);
            if (token.is(in_, "pre") && pre_ > 0)
                --pre_;
            const std::string name = lowered(token.name(in_));
            // Searches from the innermost element outwards and drops the match with all that was
            // opened inside it. With b and then i open, an end tag for b removes both; an end tag
            // that matches nothing leaves the stack alone.
            for (std::size_t i = stack_.size(); i-- > 0;) {
                if (stack_[i].name == name) {
                    stack_.resize(i);
                    break;
                }
            }
            break;
        }
        case TokenKind::Declaration: {
            const std::string lower = lowered(token.bytes(in_));
            // Text is not read while this count is above zero. It is a count because such sections
            // can nest, and a stray end must not take it below zero.
            if (lower.starts_with("<![if"))
                ++conditional_;
            else if (lower.starts_with("<![endif") && conditional_ > 0)
                --conditional_;
            break;
        }
        case TokenKind::Text:
            if (visible())
                readText(token);
            break;
        default:
            break;
        }
    }

    // One hiding element anywhere on the stack is enough, however deep the text sits inside it.
    bool visible() const {
        if (!inBody_ || conditional_ > 0)
            return false;
        for (const Element& element : stack_)
            if (element.hides)
                return false;
        return true;
    }

    // Bold and colour are looked up separately, each from the innermost element that sets it: in a
    // red font element inside a strong one, the text takes red from the inner and bold from the
    // outer.
    CharFormat format() const {
        CharFormat format;
        bool boldSet = false;
        bool colorSet = false;
        for (std::size_t i = stack_.size(); i-- > 0;) {
            if (!boldSet && stack_[i].bold) {
                format.bold = *stack_[i].bold;
                boldSet = true;
            }
            if (!colorSet && stack_[i].color) {
                format.color = stack_[i].color;
                colorSet = true;
            }
        }
        return format;
    }

    // The format is worked out once per token, since the stack changes only between tokens.
    void readText(const Token& token) {
        const std::string_view bytes = token.bytes(in_);
        const CharFormat current = format();
        std::size_t i = token.offset == 0 && bytes.starts_with(utf8Bom) ? utf8Bom.size() : 0;
        while (i < bytes.size()) {
            const std::uint32_t at = token.offset + std::uint32_t(i);
            const char c = bytes[i];
            if (isSpace(c) && pre_ == 0) {
                std::size_t j = i;
                while (j < bytes.size() && isSpace(bytes[j]))
                    ++j;
                // A run of white space becomes one space whose unit covers the whole run. For "a",
                // space, newline, space, "b" at offset 10 the units are 10 to 11, 11 to 14 and 14
                // to 15, so deleting the space deletes the three bytes. A run after another space,
                // even in an earlier token, or at a paragraph's start is not added and has no
                // unit.
                if (!lastWasSpace_)
                    add(QStringView(u" "), at, token.offset + std::uint32_t(j), current);
                i = j;
                continue;
            }
            // In preformatted text a line feed ends the paragraph, and the carriage return is
            // skipped so that a CR LF pair makes one break and not two.
            if (pre_ > 0 && (c == '\n' || c == '\r')) {
                if (c == '\n')
                    endParagraph(at);
                ++i;
                continue;
            }
            // An ampersand that starts no reference falls through and is read as an ordinary
            // character.
            if (c == '&') {
                if (const auto reference = readReference(bytes.substr(i))) {
                    const char32_t point = reference->codePoint;
                    add(QString::fromUcs4(&point, 1), at, at + std::uint32_t(reference->length),
                        current);
                    i += reference->length;
                    continue;
                }
            }
            // At least one byte is taken, so the loop moves on even where characterLength finds no
            // character.
            const int length =
                std::max(1, page_.characterLength(bytes.data() + i, qsizetype(bytes.size() - i)));
            add(page_.decode(bytes.data() + i, length), at, at + std::uint32_t(length), current);
            i += std::size_t(length);
        }
    }

    // Gives each UTF-16 unit of one character the same byte range. The reference &#128512; is 9
    // bytes long and gives two units, both with the range of all 9.
    void add(QStringView chars, std::uint32_t begin, std::uint32_t end, const CharFormat& format) {
        *text_ += chars;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            units_->push_back({begin, end});
            formats_->push_back(format);
        }
        // Spaces in preformatted text do not count, so they neither swallow a following space nor
        // get cut at the paragraph's end.
        lastWasSpace_ = pre_ == 0 && chars == u" ";
        paragraphHasText_ = true;
    }

    // Does nothing when the paragraph has no text, so a table, its row and its cell opening one
    // after another make no empty paragraphs. The mark gets an empty byte range at the given
    // offset because no bytes stand for it.
    void endParagraph(std::uint32_t at) {
        if (!paragraphHasText_)
            return;
        // A collapsed space at a paragraph's end is not shown.
        if (lastWasSpace_ && !text_->isEmpty() && text_->back() == u' ') {
            // The space leaves all three lists but its bytes stay in the page.
            text_->chop(1);
            units_->pop_back();
            formats_->pop_back();
        }
        *text_ += QChar(paragraphMark);
        units_->push_back({at, at});
        formats_->push_back({});
        paragraphHasText_ = false;
        // Makes white space at the start of the next paragraph vanish.
        lastWasSpace_ = true;
    }

    std::string_view in_;
    const std::vector<Token>& tokens_;
    const CodePage& page_;
    QString* text_ = nullptr;
    std::vector<HtmlDocument::Unit>* units_ = nullptr;
    std::vector<CharFormat>* formats_ = nullptr;
    std::vector<Element> stack_;
    bool inBody_ = false;
    int conditional_ = 0;
    int pre_ = 0;
    bool lastWasSpace_ = true;
    bool paragraphHasText_ = false;
};

// Callers pass a format that is not empty. Six shifts from 20 down to 0 write the colour's hex
// digits from the highest: 0x00FF80 gives "color:#00FF80", and with bold added
// "color:#00FF80;font-weight:bold".
std::string spanOpen(const FormatChange& format) {
    std::string style;
    if (format.color) {
        static const char hex[] = "0123456789ABCDEF";
        style += "color:#";
        for (int shift = 20; shift >= 0; shift -= 4)
            style += hex[(*format.color >> shift) & 15];
    }
    if (format.bold) {
        if (!style.empty())
            style += ';';
        style += *format.bold ? "font-weight:bold" : "font-weight:normal";
    }
    return "<span style=\"" + style + "\">";
}

} // namespace

HtmlDocument::HtmlDocument(const QByteArray& bytes) {
    // The limit also keeps byte offsets within the 32 bits of a unit, even after UTF-16 text grows
    // by up to half when it becomes UTF-8.
    if (bytes.size() >= maxExpandedSize)
        throw FormatError(QStringLiteral("The page is too large."));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        form_ = bytes.startsWith("\xFF\xFE") ? Form::Utf16LE : Form::Utf16BE;
        const auto encoding =
            form_ == Form::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder decoder(encoding);
        // Storing the result in a QString makes the decoding happen here, so hasError below has an
        // answer.
        const QString text = decoder.decode(bytes);
        // The page is kept as UTF-8 and written back as UTF-16: only when that gives the
        // same bytes (no lone surrogates, nothing the decoder replaced).
        const QByteArray utf8 = text.toUtf8();
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        if (decoder.hasError() || QByteArray(encoder.encode(QString::fromUtf8(utf8))) != bytes)
            throw FormatError(QStringLiteral("The page's UTF-16 text is damaged."));
        bytes_.assign(utf8.constData(), std::size_t(utf8.size()));
        page_ = CodePage::utf8();
    } else {
        bytes_.assign(bytes.constData(), std::size_t(bytes.size()));
    }
    read();
}

// Runs at loading and after each change. It rebuilds the units and the story together, because
// addSplices uses one index for both.
void HtmlDocument::read() {
    const std::vector<Token> tokens = tokenize(bytes_);
    // A UTF-16 page is already held as UTF-8, so whatever charset its markup declares must not
    // replace page_.
    if (form_ == Form::Bytes)
        page_ = charsetOf(bytes_, tokens);
    QString text;
    std::vector<CharFormat> formats;
    units_.clear();
    StoryReader(bytes_, tokens, *page_).run(text, units_, formats);
    StoryBuilder builder;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QChar(paragraphMark)) {
            builder.endParagraph();
            ++i;
            continue;
        }
        // Gathers the longest stretch with one format and no paragraph mark, so equal neighbours
        // become a single run even where tags separate them in the page.
        qsizetype j = i + 1;
        while (j < text.size() && text[j] != QChar(paragraphMark) &&
               formats[std::size_t(j)] == formats[std::size_t(i)])
            ++j;
        builder.addText(text.mid(i, j - i), formats[std::size_t(i)]);
        i = j;
    }
    story_ = builder.take();
}

// Turns story text into bytes that read back as text and not as markup. The continue statements
// inside the switch go on with the next character of the loop.
std::string HtmlDocument::encode(const QString& text) const {
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'&':
            out += "&amp;";
            continue;
        case u'<':
            out += "&lt;";
            continue;
        case u'>':
            out += "&gt;";
            continue;
        case u'\u00A0':
            out += "&nbsp;";
            continue;
        // Line breaks become br tags, which step reads as the end of a paragraph.
        case u'\v':
        case u'\r':
        case u'\n':
            out += "<br>";
            continue;
        default:
            break;
        }
        // The halves of a surrogate pair are encoded together, as neither is a character by
        // itself.
        const bool pair =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = QStringView(text).mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if (const auto bytes = page_->encode(character)) {
            out.append(bytes->constData(), std::size_t(bytes->size()));
            continue;
        }
        // A character that the page's charset lacks is written as a decimal reference: U+0416
        // becomes &#1046; and U+1F600 becomes &#128512;.
        const char32_t point = pair ? QChar::surrogateToUcs4(character[0], character[1]) : c;
        out += "&#" + std::to_string(std::uint32_t(point)) + ";";
    }
    return out;
}

void HtmlDocument::apply(const QList<StoryEdit>& edits) {
    std::vector<Splice> splices;
    // All splices are worked out against the same unchanged bytes, so no edit has to allow for
    // what an earlier one shifts.
    for (const StoryEdit& edit : edits)
        addSplices(edit, splices);
    if (splices.empty())
        return;
    // The sort must be stable. At one offset an edit's insertion has to stay before its removal,
    // and the closing tag of one edit before the opening tag of the next that starts there.
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.at < b.at; });
    keepReferencesApart(splices);
    std::string out = spliced(splices);
    // An edit that gives the same bytes, such as a plain word replaced by itself, does not mark
    // the page modified.
    if (out == bytes_)
        return;
    bytes_ = std::move(out);
    modified_ = true;
    read();
}

bool HtmlDocument::isMark(qsizetype index) const {
    return story_.text[index] == QChar(paragraphMark);
}

// Positions count UTF-16 units of the story and are clamped to the units there are. A replacement
// is one insertion plus removals that step around the tags in between: for "ab", a 3-byte tag and
// "cd", replacing "bc" inserts at 1 and removes one byte at 1 and one at 5.
void HtmlDocument::addSplices(const StoryEdit& edit, std::vector<Splice>& splices) const {
    const qsizetype count = qsizetype(units_.size());
    const qsizetype s = std::clamp<qsizetype>(edit.start, 0, count);
    const qsizetype e = std::clamp<qsizetype>(edit.end, s, count);
    if (edit.replacement) {
        // The replacement goes where the span's first character was.
        const std::uint32_t at = s < count && !isMark(s) ? units_[std::size_t(s)].begin
                                 : s > 0                 ? units_[std::size_t(s - 1)].end
                                                         : 0;
        std::string text = encode(*edit.replacement);
        if (!text.empty() && !edit.format.isEmpty())
            text = spanOpen(edit.format) + text + "</span>";
        splices.push_back(Splice{at, 0, std::move(text)});
    }
    // Each stretch of adjacent bytes in the span is removed, or wrapped in a span.
    for (qsizetype i = s; i < e;) {
        if (isMark(i)) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // A stretch breaks wherever bytes without a unit lie between two characters, such as a tag
        // or a comment. A span element therefore wraps text alone and cannot overlap the elements
        // around it.
        while (j < e && !isMark(j) &&
               units_[std::size_t(j)].begin == units_[std::size_t(j - 1)].end)
            ++j;
        const std::uint32_t from = units_[std::size_t(i)].begin;
        const std::uint32_t to = units_[std::size_t(j - 1)].end;
        if (edit.replacement) {
            splices.push_back(Splice{from, to - from, {}});
        } else if (!edit.format.isEmpty()) {
            splices.push_back(Splice{from, 0, spanOpen(edit.format)});
            splices.push_back(Splice{to, 0, "</span>"});
        }
        i = j;
    }
}

void HtmlDocument::keepReferencesApart(std::vector<Splice>& splices) const {
    // A bare '&' or '<', or a reference without its ';', right before a splice could join
    // what the splice puts after it: such a character is written again as a full reference.
    std::uint32_t reached = 0;
    std::optional<std::uint32_t> previousAt;
    for (Splice& splice : splices) {
        // Only the first splice at an offset stands directly behind the character; the others
        // follow what that one writes.
        const bool firstHere = previousAt != splice.at;
        const bool clear = reached <= splice.at;
        previousAt = splice.at;
        reached = std::max(reached, splice.at + splice.remove);
        // Finds the first unit that ends at or after the splice. A binary search works because the
        // ends never decrease along the story.
        const auto it =
            std::lower_bound(units_.begin(), units_.end(), splice.at,
                             [](const Unit& u, std::uint32_t at) { return u.end < at; });
        if (!firstHere || !clear || it == units_.end() || it->end != splice.at ||
            it->end == it->begin)
            continue;
        const std::string_view bytes(bytes_.data() + it->begin, it->end - it->begin);
        if (bytes != "<" && !(bytes[0] == '&' && bytes.back() != ';'))
            continue;
        if (it != units_.begin() && (it - 1)->end > it->begin)
            continue;
        const qsizetype index = it - units_.begin();
        // In "R&D" with "D" replaced by "lt", plain joining gives "R&lt", which reads as "R" and a
        // less-than sign. So the splice at 2 moves back to 1, removes the one byte there and
        // inserts "&amp;lt".
        splice.insert = encode(story_.text.mid(index, 1)) + splice.insert;
        splice.remove += splice.at - it->begin;
        splice.at = it->begin;
    }
}

// Expects splices sorted by offset. It copies the bytes between them unchanged and moves cursor
// past what each removes.
std::string HtmlDocument::spliced(const std::vector<Splice>& splices) const {
    std::string out;
    out.reserve(bytes_.size() + splices.size() * 32);
    std::uint32_t cursor = 0;
    for (const Splice& splice : splices) {
        // A character of two UTF-16 units yields the same removal twice. The second starts before
        // cursor, as its bytes are already gone, and is skipped.
        if (splice.at < cursor)
            continue;
        out.append(bytes_, cursor, splice.at - cursor);
        out += splice.insert;
        cursor = splice.at + splice.remove;
    }
    out.append(bytes_, cursor, std::string::npos);
    return out;
}

// A page without edits comes back with the bytes it was loaded from; for UTF-16 the constructor
// has checked that this round trip, byte-order mark included, loses nothing.
QByteArray HtmlDocument::serialize() const {
    const QByteArray bytes(bytes_.data(), qsizetype(bytes_.size()));
    if (form_ == Form::Bytes)
        return bytes;
    QStringEncoder encoder(form_ == Form::Utf16LE ? QStringConverter::Utf16LE
                                                  : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(bytes));
}

} // namespace wordproc::html
