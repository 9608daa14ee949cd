// Small edits of OpenDocument inline content shared by reading and rewriting a paragraph:
// the repeat count of a text:s, splitting a text node, writing text as inline content.
#pragma once

#include <QString>
#include <cstdint>
#include <pugixml.hpp>

namespace wordproc::odt {

// A text:s repeat count beyond this is read as this many spaces.
constexpr std::uint32_t maxSpaceCount = 65535;

// The spaces a text:s stands for (its text:c, 1 when absent).
std::uint32_t spaceCount(const pugi::xml_node& element);
void setSpaceCount(pugi::xml_node element, std::uint32_t count);

// The outermost field inside `paragraph` that holds `node`, or none. A field (a
// cross-reference, a bookmark reference, a user field, a page number, ...) is a text element
// whose content the office suite writes itself: markup inside one is not kept, and LibreOffice
// drops a field's shown text when it finds a span in it. Links, ruby and metadata containers
// hold ordinary text and are no fields.
pugi::xml_node enclosingField(const pugi::xml_node& node, const pugi::xml_node& paragraph);

// Cuts a text node at byte `at`; returns the new node holding the tail.
pugi::xml_node splitText(pugi::xml_node node, std::uint32_t at);

// Writes `text` as ODF inline content before `before` (or at the end of `parent`): spaces
// after a space as text:s, tabs and breaks as their elements.
void writeText(pugi::xml_node parent, pugi::xml_node before, const QString& text, bool afterSpace);

} // namespace wordproc::odt
