/*
 * Reads an OpenDocument text into a flat story and carries edits back into the XML of content.xml.
 * The constructor checks the package, loads the styles and then the body, in that order, because
 * each character's format is worked out from the styles while the body is read. Every character
 * keeps the node and the bytes it came from, which is what an edit works on. After an edit the
 * paragraph is read again from the changed tree and the story is put together anew. serialize()
 * writes content.xml only if something changed.
 */
#include "wordproc/formats/odt/odt_document.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/odt/odt_nodes.h"
#include "wordproc/formats/odt/paragraph_rewrite.h"
#include "wordproc/formats/shared/code_page.h"
#include "wordproc/formats/shared/paragraph_edits.h"
#include "wordproc/formats/shared/xml_memory.h"

#include <QColor>
#include <algorithm>
#include <cstring>
#include <string>

namespace wordproc::odt {

namespace {

// Comments, processing instructions and the doctype are kept so that they are there again on
// saving. Text nodes of white space alone are kept too; without them the space between two
// neighbouring spans would be lost.
constexpr unsigned xmlParseOptions = pugi::parse_full | pugi::parse_ws_pcdata;
constexpr const char* textMimeTypes[] = {"application/vnd.oasis.opendocument.text",
                                         "application/vnd.oasis.opendocument.text-template"};

bool named(const pugi::xml_node& node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

bool isTextMimeType(QByteArray type) {
    type = type.trimmed();
    for (const char* text : textMimeTypes)
        if (type == text)
            return true;
    return false;
}

// Three answers: a missing or empty weight gives nothing, so a parent style may decide, while
// "normal" gives false and overrides the parent.
std::optional<bool> boldOf(const char* weight) {
    const std::string value(weight);
    if (value.empty())
        return std::nullopt;
    if (value == "bold" || value == "bolder" || value == "600" || value == "700" ||
        value == "800" || value == "900")
        return true;
    return false;
}

using StyleMap = QHash<QString, OdtDocument::StyleProperties>;

// The family is part of the key because a paragraph style and a text style may have the same name:
// "text/T1" and "paragraph/T1" are two entries.
QString styleKey(const char* family, const QString& name) {
    return QLatin1String(family) + u'/' + name;
}

// The formatting `base` has inside an element of the named style.
CharFormat withStyle(CharFormat base, const StyleMap& styles, const char* family,
                     const QString& name) {
    // Colour and weight are looked up separately from the named style upwards, and for each the
    // nearest style that sets it wins. If T1 sets only red and its parent sets blue and bold, the
    // result is red and bold.
    std::optional<QRgb> color;
    std::optional<bool> bold;
    QString current = name;
    // The limit ends the walk when styles name each other as parents in a circle.
    for (int depth = 0; depth < 32 && !current.isEmpty(); ++depth) {
        const auto it = styles.constFind(styleKey(family, current));
        // An unknown style ends the search, but what was found below it still counts.
        if (it == styles.constEnd())
            break;
        if (!color)
            color = it->color;
        if (!bold)
            bold = it->bold;
        current = it->parent;
    }
    if (color)
        base.color = color;
    if (bold)
        base.bold = *bold;
    return base;
}

// Reads one paragraph's characters; frames met on the way are handed back for reading as
// paragraphs of their own.
class ParagraphReader {
public:
    ParagraphReader(const StyleMap& styles, OdtDocument::Paragraph& paragraph,
                    std::vector<pugi::xml_node>* frames)
        : styles_(styles), paragraph_(paragraph), frames_(frames) {}

    // text, units and formats are emptied together and filled only through add(), so index i means
    // the same UTF-16 unit in all three.
    void run() {
        paragraph_.text.clear();
        paragraph_.units.clear();
        paragraph_.formats.clear();
        const QString style =
            QString::fromUtf8(paragraph_.element.attribute("text:style-name").value());
        inlineContent(paragraph_.element, withStyle({}, styles_, "paragraph", style));
    }

private:
    // `format` is what the enclosing elements give. A span lays its own style over it for its
    // content only, and its neighbours get the outer format again.
    void inlineContent(const pugi::xml_node& node, const CharFormat& format) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text(child, format);
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            const char* name = child.name();
            if (named(child, "text:span")) {
                const QString style = QString::fromUtf8(child.attribute("text:style-name").value());
                inlineContent(child, withStyle(format, styles_, "text", style));
            } else if (named(child, "text:s")) {
                const std::uint32_t count = spaceCount(child);
                // One element may stand for several spaces. Each becomes a character with its own
                // place in the count, the third of five being [2, 3), so that an edit can address
                // a single one.
                for (std::uint32_t i = 0; i < count; ++i)
                    add(u' ', {child, OdtDocument::UnitKind::Space, i, i + 1}, format);
                // add() has just set the flag for a space. It is cleared because these spaces are
                // explicit, and a white space character after them still counts.
                lastWasSpace_ = false;
            } else if (named(child, "text:tab")) {
                add(u'\t', {child, OdtDocument::UnitKind::Tab, 0, 0}, format);
                lastWasSpace_ = false;
            } else if (named(child, "text:line-break")) {
                add(u'\v', {child, OdtDocument::UnitKind::LineBreak, 0, 0}, format);
                // White space right after a line break is dropped, as at the start of a paragraph.
                lastWasSpace_ = true;
            } else if (named(child, "draw:frame")) {
                // The frame adds no character to this paragraph; its text becomes paragraphs of
                // their own.
                if (frames_)
                    frames_->push_back(child);
            } else if (named(child, "draw:a")) {
                inlineContent(child, format);
            } else if (std::strncmp(name, "text:", 5) == 0 && !isSkipped(child)) {
                // Links, fields (their shown value) and other inline text containers.
                inlineContent(child, format);
            }
        }
    }

    // inlineContent() goes into every other "text:" element, so the content of a name missing from
    // this list is read as the paragraph's own text.
    static bool isSkipped(const pugi::xml_node& element) {
        for (const char* name : {"text:note",
                                 "text:ruby-text",
                                 "text:bookmark",
                                 "text:bookmark-start",
                                 "text:bookmark-end",
                                 "text:reference-mark",
                                 "text:reference-mark-start",
                                 "text:reference-mark-end",
                                 "text:soft-page-break",
                                 "text:change",
                                 "text:change-start",
                                 "text:change-end",
                                 "text:toc-mark",
                                 "text:toc-mark-start",
                                 "text:toc-mark-end",
                                 "text:alphabetical-index-mark",
                                 "text:alphabetical-index-mark-start",
                                 "text:alphabetical-index-mark-end",
                                 "text:user-index-mark",
                                 "text:user-index-mark-start",
                                 "text:user-index-mark-end",
                                 "text:bibliography-mark",
                                 "text:tracked-changes"})
            if (named(element, name))
                return true;
        return false;
    }

    // White space collapses to one space whose unit covers the whole run, so replacing it takes
    // all its bytes. In "a \n b" the units are [0, 1), [1, 4) and [4, 5).
    void text(const pugi::xml_node& node, const CharFormat& format) {
        const char* value = node.value();
        const std::uint32_t size = std::uint32_t(std::strlen(value));
        const CodePage& utf8 = *CodePage::utf8();
        std::uint32_t i = 0;
        while (i < size) {
            const char c = value[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                std::uint32_t j = i;
                while (j < size && (value[j] == ' ' || value[j] == '\t' || value[j] == '\n' ||
                                    value[j] == '\r'))
                    ++j;
                // The flag outlives the node: when one span ends in a space and the next begins
                // with one, the second adds no character and its bytes belong to no unit.
                if (!lastWasSpace_)
                    add(u' ', {node, OdtDocument::UnitKind::Text, i, j}, format);
                lastWasSpace_ = true;
                i = j;
                continue;
            }
            // At least one byte is taken, so the loop moves on even if no length could be told.
            const int length = std::max(1, utf8.characterLength(value + i, size - i));
            const QString decoded = utf8.decode(value + i, length);
            // A character beyond U+FFFF decodes to two UTF-16 units, and both get the byte range
            // of the whole character.
            for (const QChar unit : decoded)
                add(unit.unicode(),
                    {node, OdtDocument::UnitKind::Text, i, i + std::uint32_t(length)}, format);
            lastWasSpace_ = false;
            i += std::uint32_t(length);
        }
    }

    void add(char16_t c, const OdtDocument::Unit& unit, const CharFormat& format) {
        paragraph_.text += QChar(c);
        paragraph_.units.push_back(unit);
        paragraph_.formats.push_back(format);
        lastWasSpace_ = c == u' ';
    }

    const StyleMap& styles_;
    OdtDocument::Paragraph& paragraph_;
    // Null when a paragraph is read again after an edit, as its frames were already collected on
    // the first read.
    std::vector<pugi::xml_node>* frames_;
    // Starts as true so that white space at the beginning of a paragraph is dropped.
    bool lastWasSpace_ = true;
};

// Walks the body's block structure in document order.
class BodyReader {
public:
    BodyReader(const StyleMap& styles, std::vector<OdtDocument::Paragraph>& paragraphs)
        : styles_(styles), paragraphs_(paragraphs) {}

    // Nested lists, tables and frames all raise the depth, so content nested without end stops
    // with an error before it uses up the stack.
    void blocks(const pugi::xml_node& node, int depth = 0) {
        if (depth > 200)
            throw FormatError(QStringLiteral("The document's content is nested too deeply."));
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (named(child, "text:p") || named(child, "text:h")) {
                paragraph(child, depth);
            } else if (named(child, "draw:frame")) {
                frame(child, depth);
            } else if (isContainer(child)) {
                blocks(child, depth + 1);
            }
        }
    }

private:
    // An element not listed is passed over with all it holds. That keeps the text stored under
    // text:tracked-changes out of the story.
    static bool isContainer(const pugi::xml_node& element) {
        const std::string name = element.name();
        if (name.ends_with("-source") || name.ends_with("-template"))
            return false;
        for (const char* container : {"text:list",
                                      "text:list-item",
                                      "text:list-header",
                                      "text:section",
                                      "text:index-body",
                                      "text:index-title",
                                      "text:table-of-content",
                                      "text:alphabetical-index",
                                      "text:illustration-index",
                                      "text:table-index",
                                      "text:object-index",
                                      "text:user-index",
                                      "text:bibliography",
                                      "table:table",
                                      "table:table-row",
                                      "table:table-rows",
                                      "table:table-header-rows",
                                      "table:table-row-group",
                                      "table:table-cell",
                                      "table:covered-table-cell",
                                      "draw:a",
                                      "text:deletion"})
            if (name == container)
                return name != "text:deletion";
        return false;
    }

    void paragraph(const pugi::xml_node& element, int depth) {
        OdtDocument::Paragraph paragraph;
        paragraph.element = element;
        std::vector<pugi::xml_node> frames;
        // The frames are only collected during the read and followed afterwards, so the paragraph
        // comes first in the story and the text of its boxes right behind it.
        ParagraphReader(styles_, paragraph, &frames).run();
        paragraphs_.push_back(std::move(paragraph));
        for (const pugi::xml_node& found : frames)
            frame(found, depth + 1);
    }

    // Only text boxes are entered; a frame that holds just a picture adds nothing.
    void frame(const pugi::xml_node& element, int depth) {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (named(child, "draw:text-box"))
                blocks(child, depth + 1);
    }

    const StyleMap& styles_;
    std::vector<OdtDocument::Paragraph>& paragraphs_;
};

// pugixml hands over its output in pieces, which are joined here.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
    QByteArray bytes;
};

// The part the manifest names is stored encrypted (the document has a password): its
// entry in META-INF/manifest.xml carries encryption data.
bool isEncryptedPart(const ZipPackage& package, const char* part) {
    const QString manifestName = QStringLiteral("META-INF/manifest.xml");
    if (!package.contains(manifestName))
        return false;
    const QByteArray bytes = package.read(manifestName, maxExpandedSize);
    pugi::xml_document manifest;
    // A manifest that cannot be parsed counts as "not encrypted", the same as none at all, and the
    // constructor goes on to read the part itself.
    if (!manifest.load_buffer(bytes.constData(), size_t(bytes.size())))
        return false;
    // Names are compared without their prefix, as a file may bind any prefix to the manifest
    // namespace: "manifest:file-entry" becomes "file-entry".
    auto local = [](const char* name) {
        const char* colon = std::strchr(name, ':');
        return colon ? colon + 1 : name;
    };
    for (const pugi::xml_node entry : manifest.document_element().children()) {
        if (std::strcmp(local(entry.name()), "file-entry") != 0)
            continue;
        bool names = false;
        for (const pugi::xml_attribute attribute : entry.attributes())
            names = names || (std::strcmp(local(attribute.name()), "full-path") == 0 &&
                              std::strcmp(attribute.value(), part) == 0);
        if (!names)
            continue;
        for (const pugi::xml_node child : entry.children())
            if (std::strcmp(local(child.name()), "encryption-data") == 0)
                return true;
    }
    return false;
}

} // namespace

// A zip entry begins with a header of 30 bytes followed by its name, so in the usual layout
// "mimetype" stands at 30 and, with no extra field, its stored content at 38.
bool OdtDocument::isTextPackage(const QByteArray& bytes) {
    if (!ZipPackage::hasZipSignature(bytes))
        return false;
    // The usual case: the stored mimetype entry comes first, readable in place.
    if (bytes.mid(30, 8) == "mimetype")
        for (const char* type : textMimeTypes)
            if (bytes.mid(38, qsizetype(std::strlen(type))) == type)
                return true;
    // Reached when the entry is compressed, is not the first or has an extra field. A package that
    // cannot be read is answered with false, because the question is only whether this is such a
    // file.
    try {
        const ZipPackage package(bytes);
        return package.contains(QStringLiteral("mimetype")) &&
               isTextMimeType(package.read(QStringLiteral("mimetype"), 1024));
    } catch (const FormatError&) {
        return false;
    }
}

OdtDocument::OdtDocument(const QByteArray& bytes)
    : original_(bytes), package_(std::make_unique<ZipPackage>(bytes)) {
    // A package without a mimetype entry is let through; only one that names another type is
    // refused.
    if (package_->contains(QStringLiteral("mimetype")) &&
        !isTextMimeType(package_->read(QStringLiteral("mimetype"), 1024)))
        throw FormatError(QStringLiteral("The package is an OpenDocument file but not a text "
                                         "document."));
    if (!package_->contains(QStringLiteral("content.xml")))
        throw FormatError(QStringLiteral("The package has no content.xml."));
    // Checked before the part is read, since encrypted bytes would fail in the parser and be
    // reported as XML that is not well-formed.
    if (isEncryptedPart(*package_, "content.xml"))
        throw FormatError(QStringLiteral("The document is encrypted: it is protected by a "
                                         "password and cannot be opened without it."));
    const QByteArray content = package_->read(QStringLiteral("content.xml"), maxExpandedSize);
    contentBytes_ = content.size();
    // The lambda keeps `memory` alive for the load alone; it is gone before the result is looked
    // at.
    const pugi::xml_parse_result parsed = [&] {
        const XmlPartMemory memory(size_t(content.size()));
        return content_.load_buffer(content.constData(), size_t(content.size()), xmlParseOptions,
                                    pugi::encoding_utf8);
    }();
    if (!parsed)
        throw FormatError(QStringLiteral("content.xml is not well-formed XML: %1")
                              .arg(QString::fromUtf8(parsed.description())));
    // styles.xml goes in before content.xml, so where both define the same family and name the one
    // from content.xml replaces it. A styles.xml that does not parse is passed over, and the text
    // opens without its styles.
    if (package_->contains(QStringLiteral("styles.xml"))) {
        pugi::xml_document styles;
        const QByteArray stylesXml = package_->read(QStringLiteral("styles.xml"), maxExpandedSize);
        if (styles.load_buffer(stylesXml.constData(), size_t(stylesXml.size()), xmlParseOptions,
                               pugi::encoding_utf8))
            readStyles(styles.document_element());
    }
    readStyles(content_.document_element());
    readBody();
}

void OdtDocument::readStyles(const pugi::xml_node& root) {
    for (const char* group : {"office:styles", "office:automatic-styles"}) {
        // A group that is missing gives a null node, and the loop then ends at once.
        for (pugi::xml_node style = root.child(group).child("style:style"); style;
             style = style.next_sibling("style:style")) {
            StyleProperties properties;
            properties.parent =
                QString::fromUtf8(style.attribute("style:parent-style-name").value());
            const pugi::xml_node text = style.child("style:text-properties");
            if (const pugi::xml_attribute color = text.attribute("fo:color")) {
                const QColor parsed = QColor::fromString(QLatin1StringView(color.value()));
                // An invalid colour stays unset, so the parent style's colour shows through. The
                // mask removes the alpha byte that QColor adds: 0xFFFF0000 becomes 0xFF0000.
                if (parsed.isValid())
                    properties.color = parsed.rgb() & 0xFFFFFF;
            }
            properties.bold = boldOf(text.attribute("fo:font-weight").value());
            styles_.insert(styleKey(style.attribute("style:family").value(),
                                    QString::fromUtf8(style.attribute("style:name").value())),
                           properties);
        }
    }
}

void OdtDocument::readBody() {
    paragraphs_.clear();
    const pugi::xml_node text =
        content_.document_element().child("office:body").child("office:text");
    if (!text)
        throw FormatError(QStringLiteral("content.xml has no text body."));
    // Takes its formats from styles_, so both readStyles() calls must come before it.
    BodyReader(styles_, paragraphs_).blocks(text);
    rebuildStory();
}

// Joins the paragraphs, each followed by a paragraph mark, and turns the format of each character
// into runs. Characters with the default format get no run.
void OdtDocument::rebuildStory() {
    Story story;
    for (Paragraph& paragraph : paragraphs_) {
        paragraph.storyStart = story.text.size();
        for (std::size_t i = 0; i < paragraph.formats.size(); ++i) {
            const CharFormat& format = paragraph.formats[i];
            if (format == CharFormat{})
                continue;
            const qsizetype at = paragraph.storyStart + qsizetype(i);
            // A run grows only while the format stays the same and the position follows on
            // directly. With "ab" and "c" as paragraphs and b and c both bold, b is at 1, the mark
            // at 2 and c at 3, so there are two runs: no run crosses a mark.
            if (!story.runs.isEmpty() && story.runs.last().format == format &&
                story.runs.last().start + story.runs.last().length == at)
                ++story.runs.last().length;
            else
                story.runs.append(StoryRun{at, 1, format});
        }
        story.text += paragraph.text;
        story.text += QChar(paragraphMark);
    }
    story_ = std::move(story);
}

// Returns the name of an automatic text style for this change, making it on first use. The key
// tells "not set" from "off": red and bold is "ff0000/1", red alone "ff0000/", and bold switched
// off "/0".
QString OdtDocument::styleFor(const FormatChange& format) {
    const QString key = (format.color ? QString::number(*format.color, 16) : QString()) + u'/' +
                        (format.bold ? QString::number(*format.bold) : QString());
    if (const auto it = createdStyles_.constFind(key); it != createdStyles_.constEnd())
        return *it;
    pugi::xml_node root = content_.document_element();
    pugi::xml_node automatic = root.child("office:automatic-styles");
    if (!automatic) {
        // OpenDocument wants the automatic styles ahead of the body, so a new group goes in before
        // it and not at the end.
        const pugi::xml_node body = root.child("office:body");
        automatic = body ? root.insert_child_before("office:automatic-styles", body)
                         : root.append_child("office:automatic-styles");
    }
    QString name;
    // styles_ holds the styles of both files and those made here, so a free name clashes with none
    // of them. If the document already has a text style VxT1, the new one becomes VxT2.
    for (int n = 1;; ++n) {
        name = QStringLiteral("VxT%1").arg(n);
        if (!styles_.contains(styleKey("text", name)))
            break;
    }
    pugi::xml_node style = automatic.append_child("style:style");
    style.append_attribute("style:name") = name.toUtf8().constData();
    style.append_attribute("style:family") = "text";
    pugi::xml_node text = style.append_child("style:text-properties");
    StyleProperties properties;
    if (format.color) {
        const QByteArray color = QColor::fromRgb(*format.color).name().toLatin1();
        text.append_attribute("fo:color") = color.constData();
        properties.color = *format.color & 0xFFFFFF;
    }
    if (format.bold) {
        const char* weight = *format.bold ? "bold" : "normal";
        text.append_attribute("fo:font-weight") = weight;
        // East Asian and complex scripts have weights of their own; without these two such text
        // would keep its old weight.
        text.append_attribute("style:font-weight-asian") = weight;
        text.append_attribute("style:font-weight-complex") = weight;
        properties.bold = *format.bold;
    }
    // Entered here as well as in the tree, because rewrite() reads the paragraph again through
    // styles_ and would otherwise find no such style and show the text unchanged.
    styles_.insert(styleKey("text", name), properties);
    createdStyles_.insert(key, name);
    return name;
}

void OdtDocument::apply(const QList<StoryEdit>& edits) {
    bool any = false;
    forEachParagraphsEdits(
        paragraphs_, edits, [](const Paragraph& paragraph) { return paragraph.text.size(); },
        [&](Paragraph& paragraph, QList<StoryEdit> local) {
            // Drops edits that would do nothing: no replacement, and either no format to set or an
            // empty range. An insertion has an empty range too, but it carries a replacement and
            // stays.
            local.removeIf([](const StoryEdit& edit) {
                return !edit.replacement && (edit.format.isEmpty() || edit.end == edit.start);
            });
            if (local.isEmpty())
                return;
            rewrite(paragraph, local);
            any = true;
        });
    // If no edit was left, the flags stay as they were and an untouched document still saves as
    // its original bytes.
    if (any) {
        changed_ = true;
        modified_ = true;
        rebuildStory();
    }
}

// Changes the paragraph's nodes, after which its units may point at nodes and byte offsets that no
// longer fit, so they must not be used until the paragraph has been read again.
void OdtDocument::rewrite(Paragraph& paragraph, const QList<StoryEdit>& edits) {
    ParagraphRewrite rewrite(paragraph,
                             [this](const FormatChange& format) { return styleFor(format); });
    // Goes from the last edit to the first, so that a change of length does not move the positions
    // of those still to come: with edits at 2 and 8, the one at 8 is done first and 2 still means
    // the same character. This relies on the edits being in ascending order.
    for (qsizetype k = edits.size() - 1; k >= 0; --k)
        rewrite.apply(edits[k]);
    rewrite.finish();
    // Read the paragraph again; frames inside it keep their own paragraphs.
    ParagraphReader(styles_, paragraph, nullptr).run();
}

QByteArray OdtDocument::serialize() const {
    // Without a change the very bytes that were loaded are returned, with no trip through the XML
    // writer.
    if (!changed_)
        return original_;
    StringWriter writer;
    // Written raw, because line breaks and indents added between elements would be read as spaces
    // inside a paragraph.
    content_.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return package_->withReplacedEntries({{QStringLiteral("content.xml"), writer.bytes}});
}

} // namespace wordproc::odt
