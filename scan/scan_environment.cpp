/*
 * Decides whether a line of a running scan is written now or queued behind lines still held, so
 * that the report keeps its order.
 */
#include "scan/scan_environment.h"

namespace scan {

void addScanLine(ScanEnvironment& env, const QString& text, session::ToLog toLog) {
    if (env.held && env.held->holding()) {
        env.held->holdLine(text, toLog);
        env.held->release(env, env.held->savesUnderWay()); // what is written by now
        return;
    }
    writeScanLine(env, text, toLog);
}

void writeScanLine(ScanEnvironment& env, const QString& text, session::ToLog toLog) {
    session::addLine(env.state.MessageLine, env.list, env.log, text, toLog);
    // Calling an empty std::function would throw.
    if (env.repaint)
        env.repaint();
}

} // namespace scan
