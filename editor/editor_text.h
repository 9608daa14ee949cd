// The editor text as the search-term file holds it, kept faithfully inside a QTextDocument.
//
// A text document turns every CR LF, lone CR and lone LF into a paragraph break, so a
// file read and written back would lose its stray line-end characters. Here CR LF (the
// file's own line end) becomes a paragraph break, and a character the document cannot hold
// as itself (a lone CR, a lone LF, a paragraph or frame mark) becomes a visible stand-in
// symbol whose character format remembers the original. Reading the document back gives
// the exact text that was put in, and every paragraph break the user types is a CR LF.
#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace editor {

// Inserts file text at the cursor, replacing its selection.
void insertFileText(QTextCursor& cursor, const QString& text);

// Replaces the whole document by file text, as one undo step.
void setFileText(QTextDocument& document, const QString& text);

// The document's text between two positions as the file holds it: CR LF between
// paragraphs, stand-ins turned back into the characters they stand for.
QString fileText(const QTextDocument& document, int from, int to);
QString fileText(const QTextDocument& document);
// The cursor's selection as file text; empty when nothing is selected.
QString selectedFileText(const QTextCursor& cursor);

} // namespace editor
