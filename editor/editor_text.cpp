#include "editor/editor_text.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace editor {
namespace {

// Character-format property on a stand-in: the code of the character it stands for.
constexpr int kStandsFor = QTextFormat::UserProperty + 0x5e;

constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kFrameStart = 0xfdd0; // marks a document frame; not storable as text
constexpr char16_t kFrameEnd = 0xfdd1;

bool needsStandIn(char16_t c) {
    return c == kCarriageReturn || c == kLineFeed || c == QChar::ParagraphSeparator ||
           c == kFrameStart || c == kFrameEnd;
}

// What the user sees in place of the character: a return arrow for CR, a down arrow for LF
// (symbols that the common desktop fonts hold), the replacement character for the rest.
QChar standInSymbol(char16_t c) {
    switch (c) {
    case kCarriageReturn:
        return QChar(0x21b5);
    case kLineFeed:
        return QChar(0x2193);
    default:
        return QChar(QChar::ReplacementCharacter);
    }
}

// The character a document character stands for, judged by its format.
QChar original(QChar shown, const QTextCharFormat& format) {
    if (!format.hasProperty(kStandsFor))
        return shown;
    const auto code = static_cast<char16_t>(format.intProperty(kStandsFor));
    return standInSymbol(code) == shown ? QChar(code) : shown;
}

} // namespace

void insertFileText(QTextCursor& cursor, const QString& text) {
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(kStandsFor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Runs of ordinary text (with CR LF pairs, which become paragraph breaks) go in as they
    // are; every other line-end character goes in as its stand-in.
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            cursor.insertText(text.sliced(runStart, end - runStart), plain);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == kCarriageReturn && i + 1 < text.size() && text[i + 1] == kLineFeed) {
            ++i;
            continue;
        }
        if (!needsStandIn(c))
            continue;
        flushRun(i);
        QTextCharFormat marked = plain;
        marked.setProperty(kStandsFor, int(c));
        cursor.insertText(QString(standInSymbol(c)), marked);
        runStart = i + 1;
    }
    flushRun(text.size());
    // Typing goes on in ordinary text, not as part of a stand-in.
    cursor.setCharFormat(plain);
    cursor.endEditBlock();
}

void setFileText(QTextDocument& document, const QString& text) {
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    insertFileText(cursor, text);
}

QString fileText(const QTextDocument& document, int from, int to) {
    QString out;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            const QString shown = fragment.text().sliced(start - fragment.position(), end - start);
            const QTextCharFormat format = fragment.charFormat();
            for (QChar c : shown)
                out.append(original(c, format));
        }
        // The paragraph break after the block, when the range covers it.
        const int breakPosition = block.position() + block.length() - 1;
        if (block.next().isValid() && breakPosition >= from && breakPosition < to)
            out.append(QStringLiteral("\r\n"));
    }
    return out;
}

QString fileText(const QTextDocument& document) {
    return fileText(document, 0, document.characterCount());
}

QString selectedFileText(const QTextCursor& cursor) {
    if (!cursor.hasSelection() || !cursor.document())
        return QString();
    return fileText(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

} // namespace editor
