#include "wordproc/formats/works/story_collector.h"

namespace wordproc::works {

namespace {

// "#rrggbb" as librevenge writes colours.
std::optional<QRgb> parseColor(const librevenge::RVNGProperty* property) {
    if (!property)
        return std::nullopt;
    const QString text = QString::fromUtf8(property->getStr().cstr()).trimmed();
    if (text.size() != 7 || !text.startsWith(u'#'))
        return std::nullopt;
    bool ok = false;
    const uint value = text.mid(1).toUInt(&ok, 16);
    return ok ? std::optional<QRgb>(value & 0xFFFFFFu) : std::nullopt;
}

// "bold", "normal", or a weight from 100 to 900 of which 600 and above is bold.
std::optional<bool> parseBold(const librevenge::RVNGProperty* property) {
    if (!property)
        return std::nullopt;
    const QString text = QString::fromUtf8(property->getStr().cstr()).trimmed();
    if (text == QStringLiteral("bold") || text == QStringLiteral("bolder"))
        return true;
    bool ok = false;
    const int weight = text.toInt(&ok);
    return ok && weight >= 600;
}

QString spanStyleName(const librevenge::RVNGPropertyList& properties) {
    const librevenge::RVNGProperty* id = properties["librevenge:span-id"];
    return id ? QString::fromUtf8(id->getStr().cstr()) : QString();
}

// The span's own properties over those of the character style it names.
CharFormat formatOf(const librevenge::RVNGPropertyList& properties, CharFormat inherited) {
    if (const auto color = parseColor(properties["fo:color"]))
        inherited.color = color;
    if (const auto bold = parseBold(properties["fo:font-weight"]))
        inherited.bold = *bold;
    return inherited;
}

// Characters that would break the story's structure (its paragraph marks, cell marks and
// manual line breaks) are not text; the parsers send those as calls of their own.
QString withoutControlCharacters(QString text) {
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

} // namespace

QList<FormattedLine> StoryCollector::takeParagraphs() {
    endParagraph();
    return std::move(paragraphs_);
}

void StoryCollector::defineCharacterStyle(const librevenge::RVNGPropertyList& properties) {
    const QString name = spanStyleName(properties);
    if (!name.isEmpty() && characterStyles_.size() < 100000)
        characterStyles_.insert(name, formatOf(properties, {}));
}

void StoryCollector::openSpan(const librevenge::RVNGPropertyList& properties) {
    format_ = formatOf(properties, characterStyles_.value(spanStyleName(properties)));
}

void StoryCollector::insertText(const librevenge::RVNGString& text) {
    append(withoutControlCharacters(QString::fromUtf8(text.cstr(), text.size())));
}

void StoryCollector::openTableCell(const librevenge::RVNGPropertyList&) {
    if (collecting()) {
        endParagraph(); // text before the cell belongs to a paragraph of its own
        cellParagraphs_.append(0);
    }
}

void StoryCollector::closeTableCell() {
    if (!collecting() || cellParagraphs_.isEmpty())
        return;
    endParagraph();
    // Every cell holds at least one paragraph, an empty one where the cell is empty.
    if (cellParagraphs_.takeLast() == 0) {
        beginParagraph();
        endParagraph();
    }
}

void StoryCollector::beginParagraph() {
    if (!collecting())
        return;
    endParagraph();
    inParagraph_ = true;
    if (!cellParagraphs_.isEmpty())
        ++cellParagraphs_.last();
}

void StoryCollector::endParagraph() {
    if (!inParagraph_ || !reserve(1))
        return;
    inParagraph_ = false;
    FormattedLine line(current_.text);
    for (const StoryRun& span : current_.spans)
        line.apply(span.start, span.start + span.length, std::nullopt,
                   FormatChange{span.format.color,
                                span.format.bold ? std::optional<bool>(true) : std::nullopt});
    paragraphs_.append(std::move(line));
    current_ = {};
}

void StoryCollector::append(const QString& text) {
    if (!collecting() || text.isEmpty() || !reserve(text.size()))
        return;
    if (!inParagraph_)
        beginParagraph(); // text outside any paragraph opens one
    const qsizetype start = current_.text.size();
    current_.text += text;
    if (format_ == CharFormat{})
        return;
    StoryRun* last = current_.spans.isEmpty() ? nullptr : &current_.spans.last();
    if (last && last->start + last->length == start && last->format == format_)
        last->length += text.size();
    else
        current_.spans.append(StoryRun{start, text.size(), format_});
}

bool StoryCollector::reserve(qsizetype characters) {
    if (tooLarge_ || characters > maxCharacters_ - characters_) {
        tooLarge_ = true;
        return false;
    }
    characters_ += characters;
    return true;
}

} // namespace wordproc::works
