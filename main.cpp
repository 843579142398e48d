#include <QApplication>

#include "PlanDocument.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Where the window keeps its size, place, open groups and recent plans between runs.
    QCoreApplication::setOrganizationName("Corvane");
    QCoreApplication::setApplicationName("Kelpra");
    QApplication::setStyle("Mac");  // ignored where the platform has no such style
    MainWindow window;
    // `kelpra FILE` opens a plan file or imports a command file.
    if (const QStringList args = QApplication::arguments(); args.size() > 1) {
        window.document()->open_file(args.at(1));
    }
    return app.exec();
}
