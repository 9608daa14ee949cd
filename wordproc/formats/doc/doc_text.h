// A Word 97-2003 document's characters and the properties that follow them through edits:
// every story's text by character position (CP), the pieces it came from, the character
// properties of each stretch and the paragraph properties of each paragraph's mark. Read
// from the WordDocument and table streams; the main story is made from it.
#pragma once

#include "wordproc/formats/doc/doc_fib.h"
#include "wordproc/formats/doc/doc_pieces.h"
#include "wordproc/story/story.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace wordproc::doc {

// The character properties (CHPX grpprl) of [cpStart, cpEnd).
struct CharacterRun {
    std::int32_t cpStart = 0;
    std::int32_t cpEnd = 0;
    QByteArray grpprl;
};

// The paragraph whose mark is the character at `cp`, with its PAPX (istd and grpprl) and
// its paragraph height record.
struct ParagraphEnd {
    std::int32_t cp = 0;
    QByteArray papx;
    QByteArray height;
};

struct DocText {
    QString text;                         // every story, by CP
    std::int32_t ccpText = 0;             // the main story is text[0, ccpText)
    std::vector<Piece> pieces;            // their fc no longer counts once the text is edited
    PieceTable pieceTable;                // as read: property groups the pieces' modifiers refer to
    std::vector<CharacterRun> characters; // cover text, in order
    std::vector<ParagraphEnd> paragraphs; // in order of cp

    static DocText read(const QByteArray& wordDocument, const QByteArray& table, const Fib& fib);
};

// The main story as the word processor shows it, and for each of its characters the CP it
// came from. Field instructions, field marks, and object anchors are left out; cell and row
// marks, like paragraph and section marks, end a paragraph.
struct MainStory {
    Story story;
    std::vector<std::int32_t> cpOf;
};

MainStory makeMainStory(const DocText& text);

} // namespace wordproc::doc
