#include "scan/scan_environment.h"

namespace scan {

void addScanLine(ScanEnvironment& env, const QString& text, session::ToLog toLog) {
    session::addLine(env.state.MessageLine, env.list, env.log, text, toLog);
    if (env.repaint)
        env.repaint();
}

} // namespace scan
