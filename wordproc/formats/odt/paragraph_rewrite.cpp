/*
 * Applies story edits to one paragraph's XML while its units still describe the nodes as they were
 * read. Edits therefore have to arrive from the paragraph's end towards its start: each change
 * leaves the content before it in the original nodes, at the same offsets. Formatting of spaces,
 * tabs, breaks and fields wraps nodes at once, whereas formatting of text is queued per node in
 * pendingText_. The queue is written out before a replacement, and must be flushed once more after
 * the last edit.
 */
#include "wordproc/formats/odt/paragraph_rewrite.h"

#include "wordproc/formats/odt/odt_nodes.h"

#include <algorithm>
#include <string>

namespace wordproc::odt {

ParagraphRewrite::ParagraphRewrite(OdtDocument::Paragraph& paragraph, StyleFor styleFor)
    : paragraph_(paragraph), styleFor_(std::move(styleFor)) {}

void ParagraphRewrite::apply(const StoryEdit& edit) {
    if (!edit.replacement) {
        format(edit);
        return;
    }
    // Queued pieces are byte ranges into uncut node values, so they have to be written before a
    // replacement shortens or splits those nodes.
    flushPendingText();
    replace(edit);
}

void ParagraphRewrite::format(const StoryEdit& edit) {
    const QString style = styleFor_(edit.format);
    // Groups of characters from one node, last first.
    qsizetype j = edit.end;
    while (j > edit.start) {
        qsizetype i = j - 1;
        const Unit& last = unit(i);
        // Only text and text:s nodes hold several units; a tab or line break is always a group of
        // its own.
        while (i > edit.start && unit(i - 1).node == last.node &&
               (last.kind == UnitKind::Text || last.kind == UnitKind::Space))
            --i;
        const Unit& first = unit(i);
        // A match in a field's shown text formats the whole field, from outside.
        if (const pugi::xml_node field = enclosingField(first.node, paragraph_.element)) {
            // A field may be reached through several groups or edits; the set lets only the first
            // of them wrap it, so spans don't nest.
            if (formattedFields_.insert(field).second)
                wrap(field, style);
            j = i;
            continue;
        }
        if (first.kind == UnitKind::Text) {
            // Split later, all pieces of the node at once.
            pendingText_[first.node].push_back({first.begin, last.end, style});
        } else if (first.kind == UnitKind::Space) {
            wrap(isolateSpaces(first.node, first, last), style);
        } else {
            wrap(first.node, style);
        }
        j = i;
    }
}

// Cuts a text:s so that the group's spaces stand in an element of their own, which is returned.
// For a count of 5 and a group covering spaces 2 and 3, `first.begin` is 2 and `last.end` is 4: a
// new text:s takes the 1 space after, the node keeps 2, and a second new one between them gets 2.
pugi::xml_node ParagraphRewrite::isolateSpaces(pugi::xml_node node, const Unit& first,
                                               const Unit& last) {
    // The node keeps the spaces before the group, as text nodes keep theirs.
    const std::uint32_t count = spaceCount(node);
    if (last.end < count) {
        pugi::xml_node rest = node.parent().insert_child_after("text:s", node);
        setSpaceCount(rest, count - last.end);
    }
    if (first.begin > 0) {
        setSpaceCount(node, first.begin);
        node = node.parent().insert_child_after("text:s", node);
    }
    setSpaceCount(node, last.end - first.begin);
    return node;
}

void ParagraphRewrite::replace(const StoryEdit& edit) {
    // The place is fixed before anything is deleted, because deletion may remove the very node
    // that marks it.
    InsertionPoint point = insertionPointAt(edit.start);
    deleteCharacters(edit.start, edit.end, point.spacesAt);
    if (!edit.replacement->isEmpty())
        writeReplacement(point, edit);
    // An empty text node used as a marker, or an empty tail left by a split at the end of the
    // text, is dropped again.
    if (point.anchor && point.anchor.type() == pugi::node_pcdata && !*point.anchor.value())
        point.anchor.parent().remove_child(point.anchor);
}

// Inside a text node or text:s the point is just the node and an offset, since the part before it
// survives the deletion. Elsewhere an empty text node is inserted as the anchor, next to the unit
// and under the same parent, so new text stays in the surrounding span.
ParagraphRewrite::InsertionPoint ParagraphRewrite::insertionPointAt(qsizetype start) {
    InsertionPoint point;
    const auto& units = paragraph_.units;
    if (start < qsizetype(units.size())) {
        const Unit& at = unit(start);
        if (at.kind == UnitKind::Text && at.begin > 0) {
            point.textAt = at.node;
            point.textOffset = at.begin;
        } else if (at.kind == UnitKind::Space && at.begin > 0) {
            point.spacesAt = at.node;
            point.spacesBefore = at.begin;
        } else {
            point.anchor = at.node.parent().insert_child_before(pugi::node_pcdata, at.node);
        }
    } else if (!units.empty()) {
        const Unit& last = units.back();
        if (last.kind == UnitKind::Text) {
            point.textAt = last.node;
            point.textOffset = last.end;
        } else {
            point.anchor = last.node.parent().insert_child_after(pugi::node_pcdata, last.node);
        }
    } else {
        point.anchor = paragraph_.element.append_child(pugi::node_pcdata);
    }
    return point;
}

void ParagraphRewrite::deleteCharacters(qsizetype start, qsizetype end,
                                        const pugi::xml_node& spacesAt) {
    // Last first, each text node's characters in one cut.
    for (qsizetype i = end - 1; i >= start; --i) {
        const Unit& at = unit(i);
        if (at.kind == UnitKind::Text) {
            qsizetype first = i;
            while (first > start && unit(first - 1).node == at.node &&
                   unit(first - 1).kind == UnitKind::Text)
                --first;
            std::string value = at.node.value();
            const std::uint32_t from = unit(first).begin;
            value.erase(from, std::min<std::size_t>(at.end, value.size()) - from);
            pugi::xml_node node = at.node;
            node.set_value(value.c_str());
            i = first;
        } else if (at.kind == UnitKind::Space) {
            const std::uint32_t count = spaceCount(at.node);
            // The text:s that marks the insertion point is never removed, as the spaces before the
            // edit are still in it.
            if (count <= 1 && at.node != spacesAt)
                at.node.parent().remove_child(at.node);
            else
                setSpaceCount(at.node, count - 1);
        } else {
            at.node.parent().remove_child(at.node);
        }
    }
}

void ParagraphRewrite::writeReplacement(InsertionPoint& point, const StoryEdit& edit) {
    if (point.textAt) {
        point.anchor = splitText(point.textAt, point.textOffset);
    } else if (point.spacesAt) {
        const std::uint32_t count = spaceCount(point.spacesAt);
        // With a count of 5 and only space 2 replaced, deletion leaves 4 and spacesBefore is 2:
        // the new text:s after the point takes 2 and the original keeps 2.
        if (count > point.spacesBefore) {
            pugi::xml_node rest =
                point.spacesAt.parent().insert_child_after("text:s", point.spacesAt);
            setSpaceCount(rest, count - point.spacesBefore);
            point.anchor = rest;
        } else {
            point.anchor =
                point.spacesAt.parent().insert_child_after(pugi::node_pcdata, point.spacesAt);
        }
        setSpaceCount(point.spacesAt, point.spacesBefore);
    }
    const qsizetype s = edit.start;
    const bool afterSpace = s > 0 && (paragraph_.text[s - 1] == u' ');
    pugi::xml_node parent = point.anchor.parent();
    pugi::xml_node before = point.anchor;
    if (!edit.format.isEmpty()) {
        parent = parent.insert_child_before("text:span", point.anchor);
        parent.append_attribute("text:style-name") = styleFor_(edit.format).toUtf8().constData();
        // Inside the new span the text is appended; the anchor is the span's sibling and can't
        // serve as a position there.
        before = pugi::xml_node();
    }
    writeText(parent, before, *edit.replacement, afterSpace);
}

// Moving a node keeps its handle valid, so units that refer to it still work after wrapping.
pugi::xml_node ParagraphRewrite::wrap(pugi::xml_node first, const QString& style) {
    pugi::xml_node span = first.parent().insert_child_before("text:span", first);
    span.append_attribute("text:style-name") = style.toUtf8().constData();
    span.append_move(first);
    // Neighbouring pieces of one change share one span.
    const pugi::xml_node after = span.next_sibling();
    // Groups are handled last first, so the span to join is the one on the right. Only spans made
    // here are joined, never those already in the document.
    if (createdSpans_.count(after) &&
        QString::fromUtf8(after.attribute("text:style-name").value()) == style) {
        while (after.first_child())
            span.append_move(after.first_child());
        span.parent().remove_child(after);
        // The removed span's handle must leave the set, as it no longer refers to a live node.
        createdSpans_.erase(after);
    }
    createdSpans_.insert(span);
    return span;
}

// Rebuilds each queued node as head, styled spans and the plain text between them. For "one two
// one" with pieces 0-3 and 8-11, the result is a span "one", the text " two " and a span "one";
// the original node goes, as nothing precedes the first piece. Pieces of one node must not
// overlap, or the shared bytes would be written twice.
void ParagraphRewrite::flushPendingText() {
    for (auto& [node, pieces] : pendingText_) {
        // Pieces were queued from the end of the text, while the cursor below runs forwards.
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.begin < b.begin; });
        const std::string value = node.value();
        pugi::xml_node parent = node.parent();
        pugi::xml_node after = node;
        std::uint32_t cursor = pieces.front().begin;
        for (const Piece& piece : pieces) {
            if (piece.begin > cursor) {
                after = parent.insert_child_after(pugi::node_pcdata, after);
                after.set_value(value.substr(cursor, piece.begin - cursor).c_str());
            }
            after = parent.insert_child_after("text:span", after);
            after.append_attribute("text:style-name") = piece.style.toUtf8().constData();
            after.append_child(pugi::node_pcdata)
                .set_value(value.substr(piece.begin, piece.end - piece.begin).c_str());
            cursor = piece.end;
        }
        if (cursor < value.size())
            parent.insert_child_after(pugi::node_pcdata, after)
                .set_value(value.substr(cursor).c_str());
        // The original node keeps the text before the first piece, so units of earlier edits still
        // find their bytes in it.
        pugi::xml_node head = node;
        if (pieces.front().begin == 0)
            parent.remove_child(head);
        else
            head.set_value(value.substr(0, pieces.front().begin).c_str());
    }
    pendingText_.clear();
}

} // namespace wordproc::odt
