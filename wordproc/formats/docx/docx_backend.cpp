/*
 * Opens a zipped WordprocessingML package, hands its main story out for editing and writes the
 * package back with one entry replaced. Loading follows the package relationships to the main
 * part, parses that part into an XML tree and builds the story on the tree. Edits go through the
 * story into the same tree, so saving only has to print it in the encoding the part came in. The
 * caller serializes first and then reports the save, which makes the bytes just written the
 * package that later saves start from.
 */
#include "wordproc/formats/docx/docx_backend.h"

#include "wordproc/formats/docx/main_story.h"
#include "wordproc/formats/shared/xml_memory.h"
#include "wordproc/formats/shared/zip_package.h"

#include <pugixml.hpp>

namespace wordproc {

namespace {

// Whitespace-only text is kept because a text element may hold nothing but a blank between two
// words. Comments, processing instructions and the declaration are kept so that they survive the
// rewrite.
constexpr unsigned xmlParseOptions = pugi::parse_full | pugi::parse_ws_pcdata;

// Returns the parse result instead of throwing, so that each caller can name the part that failed.
pugi::xml_parse_result parseXml(pugi::xml_document& document, const QByteArray& bytes) {
    const XmlPartMemory memory(size_t(bytes.size()));
    return document.load_buffer(bytes.constData(), size_t(bytes.size()), xmlParseOptions,
                                pugi::encoding_auto);
}

// The part a relationship of the package itself points to: its target resolved against
// the package root ("./word/document.xml", "/word/x/../document.xml"), percent-encoding
// decoded. Empty for a target outside the package or an external one.
QString resolvedPartName(const QString& target) {
    QStringList segments;
    // Decoding comes before splitting, so an encoded dot or slash acts like a plain one.
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(target.toUtf8()));
    if (path.contains(QStringLiteral("://")) || path.startsWith(QStringLiteral("//")))
        return QString(); // another resource altogether
    // Leading and doubled slashes vanish here. "/word/x/../document.xml" collects word and x,
    // drops x at "..", and ends as "word/document.xml".
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QStringLiteral("."))
            continue;
        if (segment == QStringLiteral("..")) {
            // A path that climbs above the package root yields the empty name, which the caller
            // treats as no main part.
            if (segments.isEmpty())
                return QString();
            segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(u'/');
}

// The main document part named by the package relationship of type officeDocument.
QString mainPartName(const ZipPackage& package) {
    if (!package.contains(QStringLiteral("_rels/.rels")))
        throw FormatError(QStringLiteral("The package has no relationships part, so no main "
                                         "document part: it is not a Word document."));
    pugi::xml_document relationships;
    const pugi::xml_parse_result parsed =
        parseXml(relationships, package.read(QStringLiteral("_rels/.rels"), maxExpandedSize));
    if (!parsed)
        throw FormatError(QStringLiteral("The package relationships are not well-formed XML: %1.")
                              .arg(QString::fromUtf8(parsed.description())));
    for (const pugi::xml_node relationship : relationships.document_element().children()) {
        const QString type = QString::fromUtf8(relationship.attribute("Type").value());
        // Comparing only the end of the type accepts both the transitional and the strict
        // relationship, whose addresses differ in front of it.
        if (!type.endsWith(QStringLiteral("/officeDocument")))
            continue;
        if (QString::fromUtf8(relationship.attribute("TargetMode").value()) ==
            QStringLiteral("External"))
            continue;
        const QString part =
            resolvedPartName(QString::fromUtf8(relationship.attribute("Target").value()));
        const QString entry = part.isEmpty() ? QString() : package.entryForPart(part);
        // The first internal relationship of this type decides. When it leads to no entry the
        // search stops and the package is refused.
        if (entry.isEmpty())
            break;
        return entry;
    }
    throw FormatError(QStringLiteral("The package has no main document part: it is not a "
                                     "Word document."));
}

// How a part was written: its encoding and whether it began with a byte order mark. A part
// is written back the same way, so that its declaration still tells the truth.
struct PartEncoding {
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    bool byteOrderMark = false;
};

// Byte order marks are tested first, then a bare "<" in either UTF-16 byte order. The length 2 is
// given explicitly because the patterns contain a zero byte, which would otherwise end or empty
// the string.
PartEncoding partEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return {pugi::encoding_utf16_le, true};
    if (bytes.startsWith("\xFE\xFF"))
        return {pugi::encoding_utf16_be, true};
    if (bytes.startsWith(QByteArray("<\0", 2)))
        return {pugi::encoding_utf16_le, false};
    if (bytes.startsWith(QByteArray("\0<", 2)))
        return {pugi::encoding_utf16_be, false};
    return {pugi::encoding_utf8, bytes.startsWith("\xEF\xBB\xBF")};
}

// Gathers the output in memory; pugixml may call write many times for one document, so each call
// appends.
class QByteArrayWriter : public pugi::xml_writer {
public:
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

class DocxDocument : public LoadedDocument {
public:
    DocxDocument(const QByteArray& content)
        : package_(std::make_unique<ZipPackage>(content)), partName_(mainPartName(*package_)) {
        const QByteArray part = package_->read(partName_, maxExpandedSize);
        partBytes_ = part.size();
        encoding_ = partEncoding(part);
        const pugi::xml_parse_result parsed = parseXml(xml_, part);
        if (!parsed)
            throw FormatError(
                QStringLiteral("The main document part is not well-formed XML: %1 at byte %2.")
                    .arg(QString::fromUtf8(parsed.description()))
                    .arg(parsed.offset));
        story_ = std::make_unique<MainStory>(xml_);
    }

    const Story& story() const override { return story_->story(); }
    // An empty list leaves the document unmodified.
    void apply(const QList<StoryEdit>& edits) override {
        if (edits.isEmpty())
            return;
        story_->apply(edits);
        modified_ = true;
    }
    bool isModified() const override { return modified_; }
    qint64 parsedMarkupBytes() const override { return partBytes_; }
    QByteArray serialize() override {
        QByteArrayWriter writer;
        // Room for the part as read and some growth at once: a large part is not copied from
        // one ever larger buffer to the next, each left behind in the heap of the thread saving.
        writer.bytes.reserve(partBytes_ + partBytes_ / 8 + 4096);
        // Raw format adds no indentation or line breaks, which would otherwise become whitespace
        // nodes in the part.
        xml_.save(writer, "",
                  pugi::format_raw | (encoding_.byteOrderMark ? pugi::format_write_bom : 0),
                  encoding_.encoding);
        // The result is kept for markSaved. The modified flag stays set here, so a save that fails
        // after this point still leaves the document modified.
        written_ = package_->withReplacedEntries({{partName_, writer.bytes}});
        return written_;
    }
    // Must follow the serialize whose bytes reached the file. With nothing serialized since the
    // last save, the package stays as it is and only the flag is cleared.
    void markSaved() override {
        if (!written_.isEmpty())
            package_ = std::make_unique<ZipPackage>(written_);
        written_.clear();
        modified_ = false;
    }

private:
    // Declared before partName_, whose initializer reads the package.
    std::unique_ptr<ZipPackage> package_;
    QString partName_;
    PartEncoding encoding_;
    qsizetype partBytes_ = 0; // the main part's length as read
    // Declared before story_, which works on this tree and so has to be destroyed first.
    pugi::xml_document xml_;
    std::unique_ptr<MainStory> story_;
    QByteArray written_;
    bool modified_ = false;
};

class DocxBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("docx"); }
    // Entry names stand uncompressed in a zip, so a search of the raw bytes finds them without
    // opening the package. A zip lacking either name is still only Possible, not ruled out.
    Recognition recognise(const QByteArray& content, const QString&) const override {
        if (!ZipPackage::hasZipSignature(content))
            return Recognition::No;
        return content.contains("[Content_Types].xml") && content.contains("word/")
                   ? Recognition::Certain
                   : Recognition::Possible;
    }
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        return std::make_unique<DocxDocument>(content);
    }
};

} // namespace

// The one instance is built on first use and lives until the program ends.
const FormatBackend& docxBackend() {
    static const DocxBackend backend;
    return backend;
}

} // namespace wordproc
