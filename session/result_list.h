// A window's result list, and adding a report line: list first, report log second.
#pragma once

#include <QString>
#include <QStringList>

namespace session {

class ReportLog;

// A list of text entries as a window shows it.
class EntryList {
public:
    virtual ~EntryList() = default;
    virtual int count() const = 0;
    virtual QString entry(int index) const = 0;
};

class ResultList : public EntryList {
public:
    virtual void append(const QString& text) = 0;
    virtual void clear() = 0;
};

// An in-memory list, for tests and for windows that are not shown.
class StringResultList : public ResultList {
public:
    int count() const override { return static_cast<int>(lines.size()); }
    QString entry(int index) const override { return lines.value(index); }
    void append(const QString& text) override { lines.append(text); }
    void clear() override { lines.clear(); }
    QStringList lines;
};

enum class ToLog { Yes, No };

// Puts the text in `messageLine`, appends it to the list, then writes it to the log.
void addLine(QString& messageLine, ResultList& list, ReportLog& log, const QString& text,
             ToLog toLog = ToLog::Yes);

} // namespace session
