#include <QApplication>

#include "mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle("Mac");  // ignored where the platform has no such style
    MainWindow window;
    return app.exec();
}
