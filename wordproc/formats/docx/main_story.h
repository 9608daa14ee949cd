// The main story of a WordprocessingML document part (word/document.xml), indexed over the
// parsed XML: which text nodes of which runs make up each paragraph's text, and the edits
// that format, replace or delete text by splitting and changing runs in place.
#pragma once

#include "wordproc/story/story.h"

#include <QList>
#include <QString>
#include <pugixml.hpp>
#include <string>

namespace wordproc {

class MainStory {
public:
    // `document` must outlive this object. Throws FormatError when it has no body.
    explicit MainStory(pugi::xml_document& document);

    const Story& story() const { return story_; }
    void apply(const QList<StoryEdit>& edits);

private:
    // One text-bearing child of a run (w:t, w:tab, w:br, ...) and where its text lies.
    struct Piece {
        pugi::xml_node run;
        pugi::xml_node node;
        qsizetype start = 0; // in the paragraph
        qsizetype length = 0;
    };
    struct Paragraph {
        pugi::xml_node node;
        QList<bool> fieldsAtStart; // open fields at the paragraph's start: true while in code
        QList<Piece> pieces;
        QList<bool> fieldsAtEnd;
        // The paragraph's text and display runs (from its start), kept until it changes: a
        // story rebuilt after an edit reads again only the paragraphs the edit touched.
        Story rendered;
        bool stale = true;
    };

    // The qualified names read for every paragraph, made once with the document's prefix.
    struct Names {
        std::string rPr, color, val, b, sdtContent, fldCharType, type, charCode;
    };

    std::string name(const char* local) const { return prefix_ + local; }
    // The element's name without the WordprocessingML prefix; null when it has another one.
    const char* localName(pugi::xml_node node) const;
    bool is(pugi::xml_node node, const char* local) const;
    void collectBlocks(pugi::xml_node container, QList<bool>& fields, int depth = 0);
    void indexParagraph(Paragraph& paragraph);
    void collectInline(pugi::xml_node container, Paragraph& paragraph, QList<bool>& fields,
                       qsizetype& position, int depth = 0);
    QString pieceText(pugi::xml_node node) const;
    qsizetype pieceLength(pugi::xml_node node) const;
    CharFormat runFormat(pugi::xml_node run) const;
    void render(Paragraph& paragraph) const;
    void rebuildStory();

    void applyEdit(Paragraph& paragraph, qsizetype start, qsizetype end,
                   const std::optional<QString>& replacement, const FormatChange& change);
    void splitTexts(Paragraph& paragraph, const QList<qsizetype>& cuts);
    void splitAt(Paragraph& paragraph, qsizetype position);
    pugi::xml_node splitRunBefore(pugi::xml_node run, pugi::xml_node child);
    void setFormat(pugi::xml_node run, const FormatChange& change);
    pugi::xml_node propertyElement(pugi::xml_node runProperties, const char* local);
    void insertText(pugi::xml_node run, pugi::xml_node before, const QString& text);
    bool hasContent(pugi::xml_node run) const;
    pugi::xml_node runProperties(pugi::xml_node run) const;
    int propertyOrder(pugi::xml_node element) const;

    pugi::xml_document& document_;
    std::string prefix_; // the WordprocessingML namespace prefix with its colon, e.g. "w:"
    Names names_;
    QList<Paragraph> paragraphs_;
    QList<qsizetype> paragraphStarts_;
    Story story_;
};

} // namespace wordproc
