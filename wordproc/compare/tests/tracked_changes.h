// Reads a .docx's tracked changes the way Word applies them, for checking what the compare
// wrote without Verbex's own reader.
#pragma once

#include "wordproc/story/story.h"
#include "wordproc/tests/test_files.h"

#include <QString>
#include <pugixml.hpp>

namespace wordproc::testing {

inline QByteArray documentPart(const QByteArray& package) {
    for (const auto& [name, content] : testing::zipEntries(package))
        if (name == QStringLiteral("word/document.xml"))
            return content;
    return {};
}

// The text of one paragraph's content, in document order, leaving out what `dropped`
// (w:ins or w:del) wraps and the paragraph mark's own properties.
inline void collectText(pugi::xml_node node, const char* dropped, QString& text) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == dropped || name == "w:pPr")
            continue;
        if (name == "w:t" || name == "w:delText")
            text += QString::fromUtf8(child.text().get());
        else if (name == "w:tab")
            text += u'\t';
        else if (name == "w:br")
            text += u'\v';
        else
            collectText(child, dropped, text);
    }
}

// The body's text as Word shows it after accepting (or rejecting) every tracked change: an
// inserted paragraph mark is removed on rejecting, a deleted one on accepting, which joins
// the paragraph with the next.
inline QString textAfter(const pugi::xml_document& xml, bool accept) {
    const char* dropped = accept ? "w:del" : "w:ins";
    QString text;
    for (pugi::xml_node paragraph : xml.child("w:document").child("w:body").children("w:p")) {
        collectText(paragraph, dropped, text);
        if (!paragraph.child("w:pPr").child("w:rPr").child(dropped))
            text += QChar(paragraphMark);
    }
    return text;
}

} // namespace wordproc::testing
