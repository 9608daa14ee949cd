/*
 * Stores each message box as a notice; taking the notices empties the store.
 */
#include "batch/headless_services.h"

namespace batch {

QList<Notice> HeadlessServices::takeNotices() {
    return std::exchange(notices_, {});
}

void HeadlessServices::show(const QString& text, const QString&, platform::Icon icon) {
    notices_.append({text, icon});
}

} // namespace batch
