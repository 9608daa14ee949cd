#include "wordproc/window/compared_view.h"

#include <QColor>
#include <QTextCursor>
#include <QTextEdit>

namespace wordproc {

namespace {

// Paragraph marks and line breaks as the text document knows them, one character each, so
// that positions stay those of the compared text.
QString forView(QStringView piece) {
    QString text = piece.toString();
    text.replace(QChar(paragraphMark), QChar(QChar::ParagraphSeparator));
    text.replace(u'\v', QChar(QChar::LineSeparator));
    return text;
}

QTextCharFormat revisionFormat(RevisionKind kind) {
    QTextCharFormat format;
    if (kind == RevisionKind::Deleted) {
        format.setFontStrikeOut(true);
        format.setForeground(QColor(deletedRevisionColor));
    } else {
        format.setFontUnderline(true);
        format.setForeground(QColor(insertedRevisionColor));
    }
    return format;
}

} // namespace

void showCompared(QTextEdit& view, const ComparedDocument& compared) {
    view.clear();
    QTextCursor cursor(view.document());
    QStringView text(compared.text);
    // The last paragraph's mark has no separator after it in the view.
    if (text.endsWith(QChar(paragraphMark)))
        text.chop(1);
    qsizetype position = 0;
    for (const RevisionSpan& span : compared.revisions) {
        if (span.start >= text.size())
            break;
        cursor.insertText(forView(text.mid(position, span.start - position)), QTextCharFormat());
        cursor.insertText(forView(text.mid(span.start, span.length)), revisionFormat(span.kind));
        position = span.start + span.length;
    }
    if (position < text.size())
        cursor.insertText(forView(text.mid(position)), QTextCharFormat());
}

QString changeCountText(int changes) {
    if (changes == 0)
        return QStringLiteral("No changes");
    return changes == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(changes);
}

} // namespace wordproc
