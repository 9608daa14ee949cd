// Collects the main story of a document from a librevenge text parser (libwps, libmwaw): the
// text of the body's paragraphs, list items and table cells in order, with tabs and manual line
// breaks, and the colour and boldness of its spans. Headers, footers, notes, comments and text
// boxes are stories of their own; their content is left out.
#pragma once

#include "wordproc/story/formatted_line.h"
#include "wordproc/story/story.h"

#include <librevenge/librevenge.h>

#include <QHash>
#include <QList>
#include <QString>

namespace wordproc::works {

class StoryCollector : public librevenge::RVNGTextInterface {
public:
    // Text beyond `maxCharacters` is not collected and marks the collection as too large.
    explicit StoryCollector(qsizetype maxCharacters) : maxCharacters_(maxCharacters) {}

    // The paragraphs collected so far, each with its character formatting.
    QList<FormattedLine> takeParagraphs();
    bool tooLarge() const { return tooLarge_; }

    // The body's text and its formatting.
    void openParagraph(const librevenge::RVNGPropertyList&) override { beginParagraph(); }
    void closeParagraph() override { closeBodyParagraph(); }
    void openListElement(const librevenge::RVNGPropertyList&) override { beginParagraph(); }
    void closeListElement() override { closeBodyParagraph(); }
    void defineCharacterStyle(const librevenge::RVNGPropertyList& properties) override;
    void openSpan(const librevenge::RVNGPropertyList& properties) override;
    void closeSpan() override { format_ = {}; }
    void insertTab() override { append(QStringLiteral("\t")); }
    void insertSpace() override { append(QStringLiteral(" ")); }
    void insertText(const librevenge::RVNGString& text) override;
    void insertLineBreak() override { append(QStringLiteral("\v")); }
    void openTableCell(const librevenge::RVNGPropertyList&) override;
    void closeTableCell() override;

    // Stories of their own: skipped with everything inside them.
    void openHeader(const librevenge::RVNGPropertyList&) override { ++skipDepth_; }
    void closeHeader() override { leaveSkipped(); }
    void openFooter(const librevenge::RVNGPropertyList&) override { ++skipDepth_; }
    void closeFooter() override { leaveSkipped(); }
    void openFootnote(const librevenge::RVNGPropertyList&) override { ++skipDepth_; }
    void closeFootnote() override { leaveSkipped(); }
    void openEndnote(const librevenge::RVNGPropertyList&) override { ++skipDepth_; }
    void closeEndnote() override { leaveSkipped(); }
    void openComment(const librevenge::RVNGPropertyList&) override { ++skipDepth_; }
    void closeComment() override { leaveSkipped(); }
    void openTextBox(const librevenge::RVNGPropertyList&) override { ++skipDepth_; }
    void closeTextBox() override { leaveSkipped(); }

    // Layout, styles, pictures and drawings carry no text of the main story.
    void setDocumentMetaData(const librevenge::RVNGPropertyList&) override {}
    void startDocument(const librevenge::RVNGPropertyList&) override {}
    void endDocument() override { endParagraph(); }
    void definePageStyle(const librevenge::RVNGPropertyList&) override {}
    void defineEmbeddedFont(const librevenge::RVNGPropertyList&) override {}
    void openPageSpan(const librevenge::RVNGPropertyList&) override {}
    void closePageSpan() override {}
    void defineParagraphStyle(const librevenge::RVNGPropertyList&) override {}
    void openLink(const librevenge::RVNGPropertyList&) override {}
    void closeLink() override {}
    void defineSectionStyle(const librevenge::RVNGPropertyList&) override {}
    void openSection(const librevenge::RVNGPropertyList&) override {}
    void closeSection() override {}
    void insertField(const librevenge::RVNGPropertyList&) override {}
    void openOrderedListLevel(const librevenge::RVNGPropertyList&) override {}
    void openUnorderedListLevel(const librevenge::RVNGPropertyList&) override {}
    void closeOrderedListLevel() override {}
    void closeUnorderedListLevel() override {}
    void openTable(const librevenge::RVNGPropertyList&) override {}
    void openTableRow(const librevenge::RVNGPropertyList&) override {}
    void closeTableRow() override {}
    void insertCoveredTableCell(const librevenge::RVNGPropertyList&) override {}
    void closeTable() override {}
    void openFrame(const librevenge::RVNGPropertyList&) override {}
    void closeFrame() override {}
    void insertBinaryObject(const librevenge::RVNGPropertyList&) override {}
    void insertEquation(const librevenge::RVNGPropertyList&) override {}
    void openGroup(const librevenge::RVNGPropertyList&) override {}
    void closeGroup() override {}
    void defineGraphicStyle(const librevenge::RVNGPropertyList&) override {}
    void drawRectangle(const librevenge::RVNGPropertyList&) override {}
    void drawEllipse(const librevenge::RVNGPropertyList&) override {}
    void drawPolygon(const librevenge::RVNGPropertyList&) override {}
    void drawPolyline(const librevenge::RVNGPropertyList&) override {}
    void drawPath(const librevenge::RVNGPropertyList&) override {}
    void drawConnector(const librevenge::RVNGPropertyList&) override {}

private:
    struct Paragraph {
        QString text;
        QList<StoryRun> spans; // positions in the paragraph's text
    };

    bool collecting() const { return skipDepth_ == 0 && !tooLarge_; }
    void leaveSkipped() {
        if (skipDepth_ > 0)
            --skipDepth_;
    }
    void beginParagraph();
    // A paragraph of a skipped story closing leaves the body's paragraph open.
    void closeBodyParagraph() {
        if (skipDepth_ == 0)
            endParagraph();
    }
    void endParagraph();
    void append(const QString& text);
    bool reserve(qsizetype characters);

    qsizetype maxCharacters_;
    qsizetype characters_ = 0;
    bool tooLarge_ = false;
    int skipDepth_ = 0;
    bool inParagraph_ = false;
    Paragraph current_;
    CharFormat format_;
    // Paragraphs begun in each table cell that is open, innermost last.
    QList<int> cellParagraphs_;
    QHash<QString, CharFormat> characterStyles_;
    QList<FormattedLine> paragraphs_;
};

} // namespace wordproc::works
