// Lines that wait for saves still being written. While a document's save is written behind
// (word::Automation::setSavesBehind), the lines after it (its end line, then the next
// documents' lines) are held in order and go to List1 and the report log as each save's
// outcome comes in, a failed save with its own line first: the list and the log read as if
// every save had finished before the scan went on.
#pragma once

#include "session/result_list.h"
#include "word/word.h"

#include <QString>
#include <deque>
#include <memory>

namespace scan {

struct ScanEnvironment;

class HeldLines {
public:
    bool holding() const { return !items_.empty(); }
    qsizetype savesUnderWay() const { return saves_; }

    // The save of the document at `path`, written behind; the lines after it wait for it.
    void holdSave(std::shared_ptr<word::SaveOutcome> outcome, QString path);
    void holdLine(QString text, session::ToLog toLog);
    // "Processing Ended at  " with the time it is let through, after the save before it.
    void holdEndLine();

    // Lets through the lines whose saves before them are written, waiting for the oldest
    // saves until at most `mostStillWriting` are held; 0 lets everything through.
    void release(ScanEnvironment& env, qsizetype mostStillWriting);

private:
    enum class Kind { Line, EndLine, Save };
    struct Item {
        Kind kind = Kind::Line;
        QString text; // the line, or the saved document's path
        session::ToLog toLog = session::ToLog::Yes;
        std::shared_ptr<word::SaveOutcome> outcome;
    };
    std::deque<Item> items_;
    qsizetype saves_ = 0;
};

// "Save failed for " + path + ": " + why: the line of a document whose save failed. A reason
// that itself begins with the path ("<path>: this format can be read but not written...")
// gives it once.
QString saveFailedLine(const QString& path, const QString& why);

} // namespace scan
