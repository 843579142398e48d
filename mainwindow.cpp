#include "mainwindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>

#include "predictor_vm.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    Q_INIT_RESOURCE(kelpra);
    Q_INIT_RESOURCE(darkstyle);
    predictor_ = std::make_unique<PredictorVM>(this);
    main_window_init();
}

MainWindow::~MainWindow() = default;

void MainWindow::main_window_init() {
    setWindowTitle("Corvane Inc. - Kelpra");
    setWindowIcon(QIcon(":cvi.ico"));
    show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const auto answer = QMessageBox::question(this, "Message", "Are you sure you want to quit?",
                                              QMessageBox::Close | QMessageBox::Cancel);
    if (answer == QMessageBox::Close) {
        event->accept();
    } else {
        event->ignore();
    }
}
