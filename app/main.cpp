// Verbex: runs a list of search terms against many documents at once.
#include "app/main_window.h"
#include "platform/qt_services.h"
#include "wordproc/wordproc.h"

#include "select/multifile/multifile_window.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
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
    QStringList documents;
    for (const QString& argument : QApplication::arguments().mid(1))
        documents.append(QFileInfo(argument).absoluteFilePath());
    if (!documents.isEmpty())
        window.picker().addDocuments(documents);
    return application.exec();
}
