// Applies story edits to one paragraph of content.xml, last edit first so that the earlier
// ones keep their positions. Formatting wraps the characters in text:span elements of an
// automatic style (neighbouring pieces of one change share one span; many pieces of one
// long text node are cut out in a single pass); a replacement is written where the span's
// first character was, in a span of its own when it also changes the formatting.
#pragma once

#include "wordproc/formats/odt/odt_document.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace wordproc::odt {

class ParagraphRewrite {
public:
    // `styleFor` names the automatic style that carries a formatting change.
    using StyleFor = std::function<QString(const FormatChange&)>;
    ParagraphRewrite(OdtDocument::Paragraph& paragraph, StyleFor styleFor);

    // Edits in positions relative to the paragraph, given last first.
    void apply(const StoryEdit& edit);
    // Cuts out the pieces still pending; the paragraph's units are stale afterwards.
    void finish() { flushPendingText(); }

private:
    using Unit = OdtDocument::Unit;
    using UnitKind = OdtDocument::UnitKind;

    // Where a replacement goes, fixed before the span's characters are deleted: before a
    // placeholder node, inside a text node at a byte, or after some spaces of a text:s.
    struct InsertionPoint {
        pugi::xml_node anchor;
        pugi::xml_node textAt;
        std::uint32_t textOffset = 0;
        pugi::xml_node spacesAt;
        std::uint32_t spacesBefore = 0;
    };
    // A highlighted stretch [begin, end) of a text node's bytes, cut out later.
    struct Piece {
        std::uint32_t begin;
        std::uint32_t end;
        QString style;
    };

    const Unit& unit(qsizetype index) const { return paragraph_.units[std::size_t(index)]; }

    void format(const StoryEdit& edit);
    void replace(const StoryEdit& edit);
    InsertionPoint insertionPointAt(qsizetype start);
    void deleteCharacters(qsizetype start, qsizetype end, const pugi::xml_node& spacesAt);
    void writeReplacement(InsertionPoint& point, const StoryEdit& edit);

    // Moves `first` into a new span of `style`, merged with a span this rewrite made next.
    pugi::xml_node wrap(pugi::xml_node first, const QString& style);
    // Leaves the spaces of a text:s around [first, last] in text:s elements of their own.
    pugi::xml_node isolateSpaces(pugi::xml_node node, const Unit& first, const Unit& last);
    void flushPendingText();

    OdtDocument::Paragraph& paragraph_;
    StyleFor styleFor_;
    std::set<pugi::xml_node> createdSpans_;
    // Fields formatted as a whole (see enclosingField).
    std::set<pugi::xml_node> formattedFields_;
    std::map<pugi::xml_node, std::vector<Piece>> pendingText_;
};

} // namespace wordproc::odt
