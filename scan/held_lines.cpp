/*
 * Keeps report lines and pending saves in one queue, so that lines come out in the order they were
 * held. The hold methods only append; release works from the front and stops at an unfinished save
 * once few enough are held. saves_ has to match the Save items queued, as release compares it with
 * the limit.
 */
#include "scan/held_lines.h"

#include "scan/scan_environment.h"
#include "scan/scan_steps.h"

namespace scan {

QString saveFailedLine(const QString& path, const QString& why) {
    const QString named = path + QStringLiteral(": ");
    const QString reason = why.startsWith(named) ? why.mid(named.size()) : why;
    return QStringLiteral("Save failed for ") + named + reason;
}

void HeldLines::holdSave(std::shared_ptr<word::SaveOutcome> outcome, QString path) {
    items_.push_back({Kind::Save, std::move(path), session::ToLog::Yes, std::move(outcome)});
    ++saves_;
}

void HeldLines::holdLine(QString text, session::ToLog toLog) {
    items_.push_back({Kind::Line, std::move(text), toLog, {}});
}

void HeldLines::holdEndLine() {
    items_.push_back({Kind::EndLine, QString(), session::ToLog::Yes, {}});
}

void HeldLines::release(ScanEnvironment& env, qsizetype mostStillWriting) {
    while (!items_.empty()) {
        Item item = items_.front();
        // With three saves held and a limit of 2, the oldest is waited for; saves_ drops to 2, and
        // the next unfinished save ends the call with its lines still queued.
        if (item.kind == Kind::Save && saves_ <= mostStillWriting && !item.outcome->isReady())
            return;
        items_.pop_front(); // before writing: a line written may repaint the list
        switch (item.kind) {
        case Kind::Save:
            --saves_;
            if (const QString why = item.outcome->wait(); !why.isEmpty())
                writeScanLine(env, saveFailedLine(item.text, why), session::ToLog::Yes);
            break;
        case Kind::EndLine:
            writeScanLine(env, QStringLiteral("Processing Ended at  ") + scanTimeStamp(env),
                          session::ToLog::Yes);
            break;
        case Kind::Line:
            writeScanLine(env, item.text, item.toLog);
            break;
        }
    }
}

} // namespace scan
