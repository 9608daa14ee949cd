// Verbex: runs a list of search terms against many documents at once.
#include "app/main_window.h"
#include "platform/qt_services.h"
#include "wordproc/wordproc.h"

#include <QApplication>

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
    return application.exec();
}
