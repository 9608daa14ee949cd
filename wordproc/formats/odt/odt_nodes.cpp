/*
 * Edits ODF inline content directly in the pugixml tree. Text becomes nodes character by
 * character, with plain characters buffered until an element has to go between them. Space counts
 * have one normal form: reading yields at least 1, and writing 1 drops the attribute.
 */
#include "wordproc/formats/odt/odt_nodes.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace wordproc::odt {

namespace {

// Any text: element outside the list counts, even text:s or text:tab, so this is meant for
// ancestors of a node, which is how enclosingField uses it.
bool isField(const pugi::xml_node& element) {
    if (element.type() != pugi::node_element || std::strncmp(element.name(), "text:", 5) != 0)
        return false;
    for (const char* container :
         {"text:span", "text:a", "text:ruby", "text:ruby-base", "text:meta", "text:p", "text:h"})
        if (std::strcmp(element.name(), container) == 0)
            return false;
    return true;
}

} // namespace

pugi::xml_node enclosingField(const pugi::xml_node& node, const pugi::xml_node& paragraph) {
    pugi::xml_node field;
    // The climb goes on after a hit, so the last match kept is the outermost one.
    for (pugi::xml_node up = node.parent(); up && up != paragraph; up = up.parent())
        if (isField(up))
            field = up;
    return field;
}

std::uint32_t spaceCount(const pugi::xml_node& element) {
    const pugi::xml_attribute count = element.attribute("text:c");
    if (!count)
        return 1;
    // A count of 0 or one that is not a number also ends up as 1.
    return std::clamp<std::uint32_t>(count.as_uint(1), 1, maxSpaceCount);
}

void setSpaceCount(pugi::xml_node element, std::uint32_t count) {
    if (count <= 1) {
        element.remove_attribute("text:c");
        return;
    }
    pugi::xml_attribute attribute = element.attribute("text:c");
    if (!attribute)
        attribute = element.append_attribute("text:c");
    attribute.set_value(count);
}

// The original node keeps the head, so byte offsets below `at` stay valid in it. `at` must lie on
// a UTF-8 character boundary and not beyond the value, where substr throws; at the exact end the
// tail is an empty node.
pugi::xml_node splitText(pugi::xml_node node, std::uint32_t at) {
    const std::string value = node.value();
    pugi::xml_node tail = node.parent().insert_child_after(pugi::node_pcdata, node);
    tail.set_value(value.substr(at).c_str());
    node.set_value(value.substr(0, at).c_str());
    return tail;
}

void writeText(pugi::xml_node parent, pugi::xml_node before, const QString& text, bool afterSpace) {
    const auto insert = [&](pugi::xml_node_type type, const char* name = nullptr) {
        pugi::xml_node node =
            before ? parent.insert_child_before(type, before) : parent.append_child(type);
        if (name)
            node.set_name(name);
        return node;
    };
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            insert(pugi::node_pcdata).set_value(pending.toUtf8().constData());
        pending.clear();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u' ') {
            qsizetype j = i;
            while (j < text.size() && text[j] == u' ')
                ++j;
            std::uint32_t extra = std::uint32_t(j - i);
            // Three spaces after a letter become one plain space and a text:s with text:c 2; with
            // afterSpace set, all three go into the text:s.
            if (!afterSpace) {
                pending += u' ';
                --extra;
            }
            if (extra > 0) {
                flush();
                setSpaceCount(insert(pugi::node_element, "text:s"), extra);
            }
            afterSpace = true;
            i = j;
            continue;
        }
        afterSpace = false;
        if (c == u'\t' || c == u'\v' || c == u'\r' || c == u'\n') {
            flush();
            insert(pugi::node_element, c == u'\t' ? "text:tab" : "text:line-break");
            // A space right after a line break is written as text:s, one after a tab as a plain
            // space.
            afterSpace = c != u'\t';
        } else {
            pending += c;
        }
        ++i;
    }
    flush();
}

} // namespace wordproc::odt
