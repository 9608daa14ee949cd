// Saves argv[2] as the content of argv[1] and prints "ok" or the reason it failed; the exit
// code is 0 for a save that succeeded. Run with failing_calls preloaded.
#include "platform/file_replace.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    QString error;
    const bool saved = platform::replaceFileContent(QString::fromLocal8Bit(argv[1]),
                                                    QByteArray(argv[2]), std::nullopt, &error);
    std::fputs(saved ? "ok" : error.toUtf8().constData(), stdout);
    return saved ? 0 : 1;
}
