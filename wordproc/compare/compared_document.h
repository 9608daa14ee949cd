// The result of comparing two documents: the first document's text with every deletion kept
// (as deleted text) and every insertion put in (as inserted text), each a revision made by
// one author at one moment, and the places a reader steps through.
#pragma once

#include "wordproc/story/story.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace wordproc {

enum class RevisionKind { Inserted, Deleted };

// A stretch of the compared text that is a revision. It may cover paragraph marks: a deleted
// paragraph is its text and its mark, deleted.
struct RevisionSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    RevisionKind kind = RevisionKind::Inserted;
    bool operator==(const RevisionSpan&) const = default;
};

// One place that differs, [start, end) in the compared text: a changed stretch of words
// (its deletion and its insertion side by side) or a paragraph inserted or deleted.
struct ChangePlace {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const ChangePlace&) const = default;
};

struct ComparedDocument {
    // Paragraphs of both documents merged, each followed by `paragraphMark`.
    QString text;
    // Sorted, not overlapping; text outside them is common to both documents.
    QList<RevisionSpan> revisions;
    // Sorted by position.
    QList<ChangePlace> places;
    // What a reader counts: each place, except that a paragraph moved (deleted in one place
    // and inserted unchanged in another) is one change, not two.
    int changeCount = 0;
    QString author;
    QDateTime date;

    // The text with every revision rejected: the first document's text.
    QString rejectedText() const { return textWithout(RevisionKind::Inserted); }
    // The text with every revision accepted: the second document's text.
    QString acceptedText() const { return textWithout(RevisionKind::Deleted); }

private:
    QString textWithout(RevisionKind dropped) const {
        QString result;
        result.reserve(text.size());
        qsizetype position = 0;
        for (const RevisionSpan& span : revisions) {
            result += QStringView(text).mid(position, span.start - position);
            if (span.kind != dropped)
                result += QStringView(text).mid(span.start, span.length);
            position = span.start + span.length;
        }
        result += QStringView(text).mid(position);
        return result;
    }
};

} // namespace wordproc
