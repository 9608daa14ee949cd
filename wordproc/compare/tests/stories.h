// Small stories and a fixed moment for the compare tests.
#pragma once

#include "wordproc/story/story.h"

#include <QDateTime>
#include <QStringList>

namespace wordproc::testing {

// The moment the tests' compares run at.
inline const QDateTime compareMoment(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC);

// A story of these paragraphs, each followed by its mark.
inline Story storyOf(const QStringList& paragraphs) {
    Story story;
    for (const QString& paragraph : paragraphs)
        story.text += paragraph + QChar(paragraphMark);
    return story;
}

} // namespace wordproc::testing
