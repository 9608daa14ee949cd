/*
 * Chooses the backend for a file by asking the registered ones in turn and keeping the strongest
 * recognition.
 */
#include "wordproc/formats/backend_registry.h"

namespace wordproc {

const FormatBackend* backendFor(const QByteArray& content, const QString& path) {
    const FormatBackend* best = nullptr;
    Recognition bestRecognition = Recognition::No;
    for (const FormatBackend* backend : registeredBackends()) {
        const Recognition recognition = backend->recognise(content, path);
        // Strictly greater, so a tie keeps the earlier backend.
        if (recognition > bestRecognition) {
            best = backend;
            bestRecognition = recognition;
        }
    }
    return best;
}

} // namespace wordproc
