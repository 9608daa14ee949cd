/*
 * Turns the tree of a main document part into plain text with format runs, and carries edits of
 * that text back into the tree. Blocks are walked for paragraphs, and each paragraph is indexed
 * into pieces that tie a stretch of text to the node it came from. Rendering the pieces and
 * joining the paragraphs with marks gives the story. An edit cuts texts and runs at its borders,
 * changes whole nodes, and has its paragraph indexed again before the story is rebuilt. Pieces
 * hold positions and node handles, so they are valid only until the structure under them changes.
 */
#include "wordproc/formats/docx/main_story.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/story/story_builder.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace wordproc {

namespace {

// The transitional and the strict namespace of the same vocabulary. The root element has to
// declare one of them.
const char* const mainNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://purl.oclc.org/ooxml/wordprocessingml/main",
};

// The order of a run's properties that the schema requires.
const char* const runPropertyOrder[] = {
    "rStyle",
    "rFonts",
    "b",
    "bCs",
    "i",
    "iCs",
    "caps",
    "smallCaps",
    "strike",
    "dstrike",
    "outline",
    "shadow",
    "emboss",
    "imprint",
    "noProof",
    "snapToGrid",
    "vanish",
    "webHidden",
    "color",
    "spacing",
    "w",
    "kern",
    "position",
    "sz",
    "szCs",
    "highlight",
    "u",
    "effect",
    "bdr",
    "shd",
    "fitText",
    "vertAlign",
    "rtl",
    "cs",
    "em",
    "lang",
    "eastAsianLayout",
    "specVanish",
    "oMath",
    "rPrChange",
};

// Tables in tables, controls in controls: far deeper than any real document, shallow
// enough that walking it cannot exhaust the stack.
constexpr int maxNesting = 200;

// Shared by the block walk and the inline walk; the inline walk counts afresh for each paragraph.
// Depth 200 passes and 201 is refused.
void checkNesting(int depth) {
    if (depth > maxNesting)
        throw FormatError(QStringLiteral("The main document part is nested too deeply."));
}

// The list is a stack with one entry per open field: true while its instruction is being read,
// false once its result has begun. One true entry hides the text, so the result of a field nested
// in another's instruction, [true, false], stays hidden too.
bool anyInCode(const QList<bool>& fields) {
    return std::find(fields.begin(), fields.end(), true) != fields.end();
}

// The value "auto" has four characters and so gives no colour, as does a malformed one. "FF0000"
// gives 0xFF0000.
std::optional<QRgb> parseColor(const char* value) {
    if (std::strlen(value) != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = QString::fromLatin1(value).toUInt(&ok, 16);
    return ok ? std::optional<QRgb>(rgb) : std::nullopt;
}

// An on/off property without a value means on; only "0", "false" and "off" turn it off.
bool onOffValue(pugi::xml_node element, const std::string& valName) {
    const pugi::xml_attribute val = element.attribute(valName.c_str());
    if (!val)
        return true;
    const std::string v = val.value();
    return !(v == "0" || v == "false" || v == "off");
}

// The mask drops the alpha byte, so 0xFFFF0000 becomes "FF0000" and the text always has six
// digits.
std::string hexColor(QRgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFFu);
    return text;
}

} // namespace

// Throws FormatError when the root is not a document element of a known namespace or has no body.
// The tree is referenced, not copied, so it must outlive the story.
MainStory::MainStory(pugi::xml_document& document) : document_(document) {
    const pugi::xml_node root = document_.document_element();
    bool found = false;
    // Finds the prefix the file uses for the vocabulary: xmlns:w gives "w:", a default xmlns gives
    // an empty one. From here on elements are recognised by comparing this prefix, without
    // resolving namespaces again.
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string attributeName = attribute.name();
        for (const char* space : mainNamespaces) {
            if (std::strcmp(attribute.value(), space) != 0)
                continue;
            if (attributeName == "xmlns") {
                prefix_.clear();
                found = true;
            } else if (attributeName.rfind("xmlns:", 0) == 0) {
                prefix_ = attributeName.substr(6) + ":";
                found = true;
            }
        }
        if (found)
            break;
    }
    if (!found || !is(root, "document"))
        throw FormatError(
            QStringLiteral("The main document part is not a WordprocessingML document."));
    // Prefixed names that the walks need again and again, composed once. They depend on prefix_,
    // so this must come after the search above.
    names_ = {name("rPr"),        name("color"),       name("val"),  name("b"),
              name("sdtContent"), name("fldCharType"), name("type"), name("char")};
    const pugi::xml_node body = root.child(name("body").c_str());
    if (!body)
        throw FormatError(QStringLiteral("The main document part has no body."));
    // One field stack runs through the whole body, because a field may begin in one paragraph and
    // end in a later one.
    QList<bool> fields;
    collectBlocks(body, fields);
    rebuildStory();
}

// With the prefix "w:", "w:p" gives "p" and "m:r" gives null. With an empty prefix "m:r" comes
// back whole and matches none of the names looked for.
const char* MainStory::localName(pugi::xml_node node) const {
    const char* nodeName = node.name();
    return std::strncmp(nodeName, prefix_.c_str(), prefix_.size()) == 0 ? nodeName + prefix_.size()
                                                                        : nullptr;
}

bool MainStory::is(pugi::xml_node node, const char* local) const {
    const char* own = localName(node);
    return own && std::strcmp(own, local) == 0;
}

namespace {

bool oneOf(const char* local, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [local](const char* name) { return std::strcmp(local, name) == 0; });
}

} // namespace

// Lists the paragraphs in document order, those in table cells and content controls on the same
// level as the others. An element not named here is skipped together with everything inside it.
void MainStory::collectBlocks(pugi::xml_node container, QList<bool>& fields, int depth) {
    checkNesting(depth);
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        const char* local = child.type() == pugi::node_element ? localName(child) : nullptr;
        if (!local)
            continue;
        if (std::strcmp(local, "p") == 0) {
            // The paragraph keeps a copy of the field state it starts in, and the state it ends in
            // is passed on to the next one.
            Paragraph paragraph{child, fields, {}, {}, {}, true};
            indexParagraph(paragraph);
            fields = paragraph.fieldsAtEnd;
            paragraphs_.append(std::move(paragraph));
        } else if (oneOf(local, {"tbl", "tr", "tc", "customXml"})) {
            collectBlocks(child, fields, depth + 1);
        } else if (std::strcmp(local, "sdt") == 0) {
            // A control without content gives a null node, which has no children, so nothing is
            // collected.
            collectBlocks(child.child(names_.sdtContent.c_str()), fields, depth + 1);
        }
    }
}

// Rebuilds the pieces of one paragraph from its nodes. Because the starting field state is stored,
// this works without walking the paragraphs before it. Marking it stale makes the next
// rebuildStory render it again.
void MainStory::indexParagraph(Paragraph& paragraph) {
    paragraph.stale = true;
    paragraph.pieces.clear();
    QList<bool> fields = paragraph.fieldsAtStart;
    qsizetype position = 0;
    collectInline(paragraph.node, paragraph, fields, position);
    paragraph.fieldsAtEnd = fields;
}

// Appends a piece for each item that yields text; position counts UTF-16 units from the start of
// the paragraph. A run holding "Hello", a tab and "world" gives pieces at 0, 5 and 6 with lengths
// 5, 1 and 5.
void MainStory::collectInline(pugi::xml_node container, Paragraph& paragraph, QList<bool>& fields,
                              qsizetype& position, int depth) {
    checkNesting(depth);
    for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
        const char* local = child.type() == pugi::node_element ? localName(child) : nullptr;
        if (!local)
            continue;
        if (std::strcmp(local, "r") == 0) {
            for (pugi::xml_node item = child.first_child(); item; item = item.next_sibling()) {
                if (item.type() != pugi::node_element)
                    continue;
                // "begin" opens a field in its instruction, "separate" starts its visible result
                // and "end" closes it. The last two are ignored when no field is open.
                if (is(item, "fldChar")) {
                    const std::string type = item.attribute(names_.fldCharType.c_str()).value();
                    if (type == "begin")
                        fields.append(true);
                    else if (type == "separate" && !fields.isEmpty())
                        fields.last() = false;
                    else if (type == "end" && !fields.isEmpty())
                        fields.removeLast();
                    continue;
                }
                // The run's properties hold no text; nearly every run has them.
                if (anyInCode(fields) || std::strcmp(item.name(), names_.rPr.c_str()) == 0)
                    continue;
                const qsizetype length = pieceLength(item);
                // Items without text, such as drawings, get no piece. Edits therefore never remove
                // them, and every piece is at least one unit long.
                if (length == 0)
                    continue;
                paragraph.pieces.append(Piece{child, item, position, length});
                position += length;
            }
        } else if (oneOf(local, {"hyperlink", "smartTag", "customXml", "ins", "moveTo", "fldSimple",
                                 "dir", "bdo"})) {
            collectInline(child, paragraph, fields, position, depth + 1);
        } else if (std::strcmp(local, "sdt") == 0) {
            collectInline(child.child(names_.sdtContent.c_str()), paragraph, fields, position,
                          depth + 1);
        }
        // Deleted revisions (del, moveFrom), properties and anchors add no text.
    }
}

// The length of pieceText(node) in UTF-16 units; ASCII text is measured without decoding it.
qsizetype MainStory::pieceLength(pugi::xml_node node) const {
    // Must agree with pieceText, or every later position in the paragraph would be off. At the
    // first non-ASCII byte the whole text is decoded, since bytes and UTF-16 units then differ:
    // "é" is two bytes but one unit.
    if (is(node, "t")) {
        const char* text = node.child_value();
        qsizetype length = 0;
        while (text[length] != 0) {
            if (static_cast<unsigned char>(text[length]) >= 0x80)
                return QString::fromUtf8(text).size();
            ++length;
        }
        return length;
    }
    return pieceText(node).size();
}

// Everything except a text element gives at most one UTF-16 unit, which splitAt relies on when it
// cuts inside a piece. Unknown elements give an empty string.
QString MainStory::pieceText(pugi::xml_node node) const {
    if (is(node, "t"))
        return QString::fromUtf8(node.child_value());
    if (is(node, "tab") || is(node, "ptab"))
        return QStringLiteral("\t");
    if (is(node, "br")) {
        const std::string type = node.attribute(names_.type.c_str()).value();
        if (type == "page")
            return QStringLiteral("\f");
        if (type == "column")
            return QString(QChar(0x0E));
        return QStringLiteral("\v");
    }
    if (is(node, "cr"))
        return QStringLiteral("\v");
    if (is(node, "noBreakHyphen"))
        return QString(QChar(0x1E));
    if (is(node, "softHyphen"))
        return QString(QChar(0x1F));
    // The character code is hexadecimal: "F0E0" becomes the single unit 0xF0E0. Zero, 0xFFFF,
    // larger values and unreadable ones give no text.
    if (is(node, "sym")) {
        bool ok = false;
        const uint code =
            QString::fromLatin1(node.attribute(names_.charCode.c_str()).value()).toUInt(&ok, 16);
        return ok && code > 0 && code < 0xFFFF ? QString(QChar(char16_t(code))) : QString();
    }
    return QString();
}

// Reads only the colour and bold set on the run itself. What a style contributes is not looked up,
// so an absent property leaves the default of CharFormat.
CharFormat MainStory::runFormat(pugi::xml_node run) const {
    CharFormat format;
    const pugi::xml_node properties = runProperties(run);
    if (!properties)
        return format;
    if (const pugi::xml_node color = properties.child(names_.color.c_str()))
        format.color = parseColor(color.attribute(names_.val.c_str()).value());
    if (const pugi::xml_node bold = properties.child(names_.b.c_str()))
        format.bold = onOffValue(bold, names_.val);
    return format;
}

// Produces the paragraph's text and runs without its mark, with positions relative to the
// paragraph. rebuildStory adds both the mark and the offset.
void MainStory::render(Paragraph& paragraph) const {
    StoryBuilder builder;
    pugi::xml_node run;
    CharFormat format;
    for (const Piece& piece : paragraph.pieces) {
        if (piece.run != run) { // a run's pieces share its format
            run = piece.run;
            format = runFormat(run);
        }
        builder.addText(pieceText(piece.node), format);
    }
    paragraph.rendered = builder.take();
    paragraph.stale = false;
}

// Only stale paragraphs are rendered, so after an edit the others are just joined again.
// Paragraphs "ab" and "cde" start at 0 and 3 and make seven characters with their marks.
// paragraphStarts_ has one entry per paragraph, in the same order.
void MainStory::rebuildStory() {
    paragraphStarts_.clear();
    paragraphStarts_.reserve(paragraphs_.size());
    Story story;
    qsizetype length = 0;
    for (Paragraph& paragraph : paragraphs_) {
        if (paragraph.stale)
            render(paragraph);
        length += paragraph.rendered.text.size() + 1;
    }
    story.text.reserve(length);
    // Runs never cover a paragraph mark, so those of two paragraphs never merge.
    for (const Paragraph& paragraph : paragraphs_) {
        const qsizetype start = story.text.size();
        paragraphStarts_.append(start);
        story.text += paragraph.rendered.text;
        story.text += QChar(paragraphMark);
        for (const StoryRun& run : paragraph.rendered.runs)
            story.runs.append(StoryRun{start + run.start, run.length, run.format});
    }
    story_ = std::move(story);
}

// Edits must be sorted by position, must not overlap, and each must lie inside one paragraph. All
// their positions refer to the story as it was before the call, so story_ and paragraphStarts_
// stay untouched until the final rebuild.
void MainStory::apply(const QList<StoryEdit>& edits) {
    // Last to first: an edit changes nothing before its start, so the pieces in front of
    // it stay valid and each paragraph is indexed afresh only once, after its last edit.
    qsizetype current = -1;
    for (qsizetype i = edits.size() - 1; i >= 0; --i) {
        const StoryEdit& edit = edits[i];
        // The last paragraph starting at or before the edit. With starts 0, 3 and 7, an edit at 3
        // finds the entry 7 at index 2 and so belongs to paragraph 1.
        const qsizetype index =
            std::upper_bound(paragraphStarts_.begin(), paragraphStarts_.end(), edit.start) -
            paragraphStarts_.begin() - 1;
        if (index < 0 || index >= paragraphs_.size())
            continue;
        const qsizetype base = paragraphStarts_[index];
        // Moving on to an earlier paragraph means the previous one has had its last edit, so its
        // pieces can be built again.
        if (index != current) {
            if (current >= 0)
                indexParagraph(paragraphs_[current]);
            current = index;
            // Cut every text node at once where this paragraph's edits begin and end, so
            // that a long text with many matches is not copied once per match.
            QList<qsizetype> cuts;
            // Runs back over the remaining edits until one lies before this paragraph. Positions
            // become relative to the paragraph, as those of the pieces are.
            for (qsizetype k = i; k >= 0 && edits[k].start >= base; --k)
                cuts << edits[k].end - base << edits[k].start - base;
            std::sort(cuts.begin(), cuts.end());
            splitTexts(paragraphs_[index], cuts);
        }
        applyEdit(paragraphs_[index], edit.start - base, edit.end - base, edit.replacement,
                  edit.format);
    }
    if (current >= 0)
        indexParagraph(paragraphs_[current]);
    rebuildStory();
}

// Expects the pieces before the edit to be current; those behind it may already have been dropped
// by a later edit. A range that covers no piece changes nothing, so an empty range inserts no
// text.
void MainStory::applyEdit(Paragraph& paragraph, qsizetype start, qsizetype end,
                          const std::optional<QString>& replacement, const FormatChange& change) {
    // After both cuts the range consists of whole pieces in runs that hold no text from outside
    // it, so formatting a run cannot spill over. For "world" in a run "Hello world", the end 11 is
    // a border already and the cut at 6 leaves the runs "Hello " and "world".
    splitAt(paragraph, end);
    splitAt(paragraph, start);
    QList<Piece>& pieces = paragraph.pieces;
    qsizetype first = pieces.size();
    while (first > 0 && pieces[first - 1].start >= start)
        --first;
    QList<Piece> inside;
    for (qsizetype i = first; i < pieces.size() && pieces[i].start < end; ++i)
        inside.append(pieces[i]);
    // Only what lies before this edit is used by the edits still to come.
    pieces.resize(first);
    if (inside.isEmpty())
        return;
    // No replacement means formatting only, whereas an empty replacement deletes. Pieces of one
    // run are neighbours, so comparing with the last run formats each run once.
    if (!replacement) {
        pugi::xml_node lastRun;
        for (const Piece& piece : inside) {
            if (piece.run != lastRun)
                setFormat(piece.run, change);
            lastRun = piece.run;
        }
        return;
    }
    // The new text goes into the first run touched and takes on its format, even when the match
    // spanned several runs. It has to be inserted before the removal below, because the first old
    // node marks the place.
    const pugi::xml_node firstRun = inside.first().run;
    if (!replacement->isEmpty())
        insertText(firstRun, inside.first().node, *replacement);
    for (const Piece& piece : inside) {
        pugi::xml_node run = piece.run;
        run.remove_child(piece.node);
        // A run emptied by the removal goes too, but one that still holds an element without text,
        // such as a drawing, stays.
        if (!hasContent(run) && !(run == firstRun && !replacement->isEmpty()))
            run.parent().remove_child(run);
    }
    if (!replacement->isEmpty() && !change.isEmpty())
        setFormat(firstRun, change);
}

// Cuts text elements into siblings inside their run and leaves the runs whole; splitAt later
// divides those where an edit needs it. The cuts must be sorted. "abcdefgh" with cuts 2, 4, 4 and
// 6 becomes "ab", "cd", "ef" and "gh".
void MainStory::splitTexts(Paragraph& paragraph, const QList<qsizetype>& cuts) {
    bool changed = false;
    for (const Piece& piece : paragraph.pieces) {
        // The first cut strictly inside the piece, since one at its start or end needs no work.
        auto cut = std::upper_bound(cuts.begin(), cuts.end(), piece.start);
        if (cut == cuts.end() || *cut >= piece.start + piece.length || !is(piece.node, "t"))
            continue;
        const QString whole = QString::fromUtf8(piece.node.child_value());
        pugi::xml_node current = piece.node;
        qsizetype from = 0;
        for (; cut != cuts.end() && *cut < piece.start + piece.length; ++cut) {
            const qsizetype at = *cut - piece.start;
            // Two edits that touch give the same cut twice; the second would make an empty text.
            if (at == from)
                continue;
            current.text().set(whole.mid(from, at - from).toUtf8().constData());
            // The copy brings the attributes along. Its text is overwritten in the next round or
            // after the loop.
            current = pugi::xml_node(piece.run).insert_copy_after(current, current);
            from = at;
        }
        current.text().set(whole.mid(from).toUtf8().constData());
        // Visits every part from the first to the last. A part may now begin or end with a blank,
        // which a reader may drop without this attribute.
        for (pugi::xml_node node = piece.node;; node = node.next_sibling()) {
            if (!node.attribute("xml:space"))
                node.append_attribute("xml:space") = "preserve";
            if (node == current)
                break;
        }
        changed = true;
    }
    // The old pieces still carry the full lengths of nodes that are now shorter.
    if (changed)
        indexParagraph(paragraph);
}

// Makes a run begin at position, and keeps the pieces in step so that the caller can go on using
// them without a new index.
void MainStory::splitAt(Paragraph& paragraph, qsizetype position) {
    QList<Piece>& pieces = paragraph.pieces;
    qsizetype i = pieces.size() - 1;
    while (i >= 0 && pieces[i].start > position)
        --i;
    if (i < 0 || position >= pieces[i].start + pieces[i].length)
        return; // before the first piece or at the end of the last: a boundary already
    const pugi::xml_node oldRun = pieces[i].run;
    // The nodes behind the cut move to the new run, so their pieces must name it too. Otherwise
    // later steps would format the old run or remove children from it.
    auto moveFollowers = [&](qsizetype from, pugi::xml_node newRun) {
        for (qsizetype j = from; j < pieces.size() && pieces[j].run == oldRun; ++j)
            pieces[j].run = newRun;
    };
    if (pieces[i].start < position) {
        // Only a w:t holds more than one character: split it, then its run.
        pugi::xml_node text = pieces[i].node;
        const QString whole = QString::fromUtf8(text.child_value());
        // Counted from the start of the piece: for a piece at 4 of length 6 and position 7 the cut
        // is 3, leaving 3 units on each side, the second half starting at 7.
        const qsizetype cut = position - pieces[i].start;
        pugi::xml_node run = oldRun;
        pugi::xml_node second = run.insert_copy_after(text, text);
        text.text().set(whole.left(cut).toUtf8().constData());
        second.text().set(whole.mid(cut).toUtf8().constData());
        for (pugi::xml_node half : {text, second}) {
            if (!half.attribute("xml:space"))
                half.append_attribute("xml:space") = "preserve";
        }
        const pugi::xml_node newRun = splitRunBefore(run, second);
        const qsizetype rest = pieces[i].length - cut;
        pieces[i].length = cut;
        moveFollowers(i + 1, newRun);
        pieces.insert(i + 1, Piece{newRun, second, position, rest});
        return;
    }
    // The position is already the start of a piece. The run is split only if an element other than
    // its properties comes before that piece; otherwise the run begins there anyway.
    for (pugi::xml_node before = pieces[i].node.previous_sibling(); before;
         before = before.previous_sibling()) {
        if (before.type() == pugi::node_element && !is(before, "rPr")) {
            moveFollowers(i, splitRunBefore(oldRun, pieces[i].node));
            return;
        }
    }
}

// Moves child and everything after it into a new run placed right behind the old one, with the
// same attributes and a copy of the properties. Nodes are moved rather than copied, so the handles
// held by pieces stay valid.
pugi::xml_node MainStory::splitRunBefore(pugi::xml_node run, pugi::xml_node child) {
    pugi::xml_node second = run.parent().insert_child_after(run.name(), run);
    for (const pugi::xml_attribute attribute : run.attributes())
        second.append_attribute(attribute.name()) = attribute.value();
    // Copied before the content moves in, because runProperties accepts the properties only as the
    // first element.
    if (const pugi::xml_node properties = runProperties(run))
        second.append_copy(properties);
    for (pugi::xml_node node = child; node;) {
        // Taken before the move, after which the node's next sibling is no longer the one in the
        // old run.
        const pugi::xml_node next = node.next_sibling();
        second.append_move(node);
        node = next;
    }
    return second;
}

pugi::xml_node MainStory::runProperties(pugi::xml_node run) const {
    // The schema puts a run's properties first; a run may hold thousands of texts.
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return std::strcmp(child.name(), names_.rPr.c_str()) == 0 ? child : pugi::xml_node();
    return pugi::xml_node();
}

// Counts every element except the properties, including those that give no text, so a run is not
// thrown away together with a picture in it.
bool MainStory::hasContent(pugi::xml_node run) const {
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && !is(child, "rPr"))
            return true;
    return false;
}

// A rank used only for comparison: "b" is 2, "color" 18 and "sz" 23.
int MainStory::propertyOrder(pugi::xml_node element) const {
    const char* elementName = element.name();
    if (std::strncmp(elementName, prefix_.c_str(), prefix_.size()) == 0) {
        const char* local = elementName + prefix_.size();
        for (int i = 0; i < int(std::size(runPropertyOrder)); ++i)
            if (std::strcmp(local, runPropertyOrder[i]) == 0)
                return i;
    }
    return int(std::size(runPropertyOrder)); // extensions come after the known properties
}

// Returns the property, creating it at the place the schema order asks for. With "b" and "sz"
// present, "color" (18) passes "b" (2) and goes in before "sz" (23).
pugi::xml_node MainStory::propertyElement(pugi::xml_node runProperties, const char* local) {
    const std::string elementName = name(local);
    if (pugi::xml_node existing = runProperties.child(elementName.c_str()))
        return existing;
    int order = 0;
    // The name must be listed in runPropertyOrder, as the search ends only on a match.
    while (std::strcmp(runPropertyOrder[order], local) != 0)
        ++order;
    for (pugi::xml_node child = runProperties.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && propertyOrder(child) > order)
            return runProperties.insert_child_before(elementName.c_str(), child);
    return runProperties.append_child(elementName.c_str());
}

// Changes only what the request names and leaves the run's other properties alone. It acts on the
// whole run, so the caller must have split off text that is to keep its format.
void MainStory::setFormat(pugi::xml_node run, const FormatChange& change) {
    if (change.isEmpty())
        return;
    const std::string propertiesName = name("rPr");
    pugi::xml_node properties = runProperties(run);
    // New properties go in front of the content, the only place where runProperties finds them.
    if (!properties)
        properties = run.prepend_child(propertiesName.c_str());
    const std::string val = name("val");
    auto setValue = [&](pugi::xml_node element, const char* value) {
        pugi::xml_attribute attribute = element.attribute(val.c_str());
        if (!attribute)
            attribute = element.append_attribute(val.c_str());
        attribute.set_value(value);
    };
    if (change.color) {
        pugi::xml_node color = propertyElement(properties, "color");
        setValue(color, hexColor(*change.color).c_str());
        // A theme colour would win over the value.
        for (const char* themed : {"themeColor", "themeTint", "themeShade"})
            color.remove_attribute(name(themed).c_str());
    }
    if (change.bold) {
        // "b" is created when absent, but its complex-script counterpart "bCs" is changed only
        // where the run already has it.
        for (const char* local : {"b", "bCs"}) {
            pugi::xml_node bold = std::strcmp(local, "b") == 0
                                      ? propertyElement(properties, local)
                                      : properties.child(name(local).c_str());
            if (!bold)
                continue;
            // Without a value the property means on. Turning bold off writes an explicit "0"
            // instead of removing the element, because a style could still make the run bold.
            if (*change.bold)
                bold.remove_attribute(val.c_str());
            else
                setValue(bold, "0");
        }
    }
}

// Writes text as children of run in front of before, which must be a child of that run. Since each
// insertion uses the same anchor, the order is kept: "a\tb" becomes a text, a tab element and a
// text.
void MainStory::insertText(pugi::xml_node run, pugi::xml_node before, const QString& text) {
    qsizetype start = 0;
    // Writes the plain text collected since the last special character. An empty stretch is
    // skipped, so neighbouring specials leave no empty text element between them.
    auto flush = [&](qsizetype end) {
        if (end <= start)
            return;
        pugi::xml_node t = run.insert_child_before(name("t").c_str(), before);
        t.append_attribute("xml:space") = "preserve";
        t.text().set(text.mid(start, end - start).toUtf8().constData());
    };
    // These characters cannot stay in a text element as they are. A tab gets its own element and
    // the others become breaks, a form feed one of type page; pieceText reads an untyped break
    // back as a vertical tab.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t' || c == u'\v' || c == u'\n' || c == u'\r' || c == u'\f') {
            flush(i);
            pugi::xml_node special =
                run.insert_child_before(name(c == u'\t' ? "tab" : "br").c_str(), before);
            if (c == u'\f')
                special.append_attribute(name("type").c_str()) = "page";
            start = i + 1;
        }
    }
    // The stretch after the last special character, or the whole text when there is none.
    flush(text.size());
}

} // namespace wordproc
