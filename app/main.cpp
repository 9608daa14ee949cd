// Verbex: runs a list of search terms against many documents at once.
#include "app/main_window.h"
#include "platform/file_names.h"
#include "platform/paths.h"
#include "platform/process_tuning.h"
#include "platform/qt_services.h"
#include "wordproc/wordproc.h"

#include "select/multifile/multifile_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::tuneForManyDocuments();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verbex"));
    QApplication::setApplicationVersion(QStringLiteral(VERBEX_VERSION));
    // The main window ends the program itself, as its Exit does.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtServices services;
    wordproc::WordProcessor word;
    platform::Clock clock;
    app::MainWindow window(services.services(), word, clock);
    window.show();
    window.startUp();
    // Documents given on the command line (a file manager's "Open with") are the picker's
    // list, ready for a scan.
    // Taken as bytes (what QApplication left of argv), so that a name not valid in the
    // locale's encoding names its file too.
    QStringList documents;
    for (int i = 1; i < argc; ++i)
        documents.append(platform::absolutePath(platform::nameFromBytes(argv[i])));
    if (!documents.isEmpty())
        window.picker().addDocuments(documents);
    return application.exec();
}
