// A scan's surroundings for tests: main-window state, option boxes, List1, a report log in
// a temporary folder, fake desktop services, the recording Word and the two scan lists.
#pragma once

#include "platform/fakes/fake_services.h"
#include "platform/text_files.h"
#include "scan/scan_environment.h"
#include "word/fake/recording_word.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scan::testing {

class FixedClock : public platform::Clock {
public:
    QDateTime now() const override { return when; }
    QDateTime when{QDate(1998, 5, 27), QTime(17, 42)};
};

struct ScanFixture {
    ScanFixture() {
        EXPECT_TRUE(folder.isValid());
        EXPECT_TRUE(log.open(folder.filePath(QStringLiteral("excprt"))));
    }

    // Writes the search-term file, lines ended by CR LF.
    void writeTerms(const QStringList& lines) {
        platform::TextWriter writer;
        ASSERT_TRUE(writer.open(termFile()));
        for (const QString& line : lines)
            writer.writeLine(line);
    }
    QString termFile() const { return folder.filePath(QStringLiteral("search")); }

    QStringList logLines() {
        const std::optional<QString> text = platform::readWholeText(log.path());
        if (!text || text->isEmpty())
            return {};
        QStringList lines = text->split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "every line ends in CR LF";
        return lines;
    }

    void check(session::Option box, bool on = true) { options.setChecked(box, on); }

    ScanEnvironment env() {
        return ScanEnvironment{state,
                               options,
                               list1,
                               log,
                               services.services(),
                               *automation,
                               clock,
                               termFile(),
                               [this]() -> const session::EntryList& { return picker; },
                               [this]() -> const session::EntryList& { return finder; },
                               [this] { ++repaints; }};
    }

    QString stamp() const { return platform::timeStamp(clock.when); }
    // The lines one document gives: begin, document, found lines, end, empty line.
    QStringList block(const QString& document, const QStringList& foundTerms = {}) const {
        QStringList lines{QStringLiteral("Verbex Processing Begun at  ") + stamp(),
                          QStringLiteral("Document is ") + document};
        for (const QString& term : foundTerms)
            lines.append(QStringLiteral("Found ") + term + QStringLiteral(" in ") + document);
        lines.append(QStringLiteral("Processing Ended at  ") + stamp());
        lines.append(QString());
        return lines;
    }

    QTemporaryDir folder;
    session::MainState state;
    session::OptionSet options;
    session::StringResultList list1;
    session::ReportLog log;
    platform::fakes::FakeServices services;
    word::fake::RecordingWord word;
    // What the scan drives; the recording Word unless a test puts another in.
    word::Automation* automation = &word;
    FixedClock clock;
    session::StringResultList picker;
    session::StringResultList finder;
    int repaints = 0;
};

} // namespace scan::testing
