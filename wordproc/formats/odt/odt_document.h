// An OpenDocument text (.odt): its content.xml held as an XML tree, the main story read
// from the body (paragraphs and headings, lists, tables, sections, frames' text boxes),
// each character traced to the text node or element it came from. Formatting goes through
// automatic text styles wrapped around the changed text in text:span elements; on save only
// content.xml is written again, every other entry of the package copied as it was.
#pragma once

#include "wordproc/formats/shared/zip_package.h"
#include "wordproc/story/story.h"

#include <QByteArray>
#include <QHash>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace wordproc::odt {

class OdtDocument {
public:
    // Throws FormatError for a damaged package, one that is not a text document, or a
    // content.xml that is not well-formed.
    explicit OdtDocument(const QByteArray& bytes);

    const Story& story() const { return story_; }
    void apply(const QList<StoryEdit>& edits);
    bool isModified() const { return modified_; }
    QByteArray serialize() const;
    void markSaved() { modified_ = false; }
    // The length of content.xml, which the document holds parsed.
    qint64 parsedMarkupBytes() const { return contentBytes_; }

    static bool isTextPackage(const QByteArray& bytes);

    enum class UnitKind : std::uint8_t { Text, Space, Tab, LineBreak };
    // One story character: bytes [begin, end) of a text node's UTF-8 value, the i-th
    // space of a text:s (begin = i), or a text:tab / text:line-break element.
    struct Unit {
        pugi::xml_node node;
        UnitKind kind = UnitKind::Text;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    struct StyleProperties {
        QString parent;
        std::optional<QRgb> color;
        std::optional<bool> bold;
    };
    struct Paragraph {
        pugi::xml_node element;
        QString text;
        std::vector<Unit> units;
        std::vector<CharFormat> formats;
        qsizetype storyStart = 0;
    };

private:
    void readBody();
    void readStyles(const pugi::xml_node& root);
    void rewrite(Paragraph& paragraph, const QList<StoryEdit>& edits);
    QString styleFor(const FormatChange& format);
    void rebuildStory();

    QByteArray original_;
    std::unique_ptr<ZipPackage> package_;
    pugi::xml_document content_;
    qint64 contentBytes_ = 0;
    QHash<QString, StyleProperties> styles_; // text and paragraph styles by name
    QHash<QString, QString> createdStyles_;  // "color/bold" -> automatic style name
    std::vector<Paragraph> paragraphs_;
    Story story_;
    bool changed_ = false;  // content.xml differs from the package's
    bool modified_ = false; // since loading or the last save
};

} // namespace wordproc::odt
