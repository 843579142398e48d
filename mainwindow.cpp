#include "mainwindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

#include "WindowFit.h"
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
    // The designed size where the screen has room for it; on a smaller screen the window fits
    // the free area and its content scrolls. The frame is not known before the window is
    // shown, so room is kept for an ordinary title bar and borders.
    if (const QScreen* s = screen()) {
        const QRect fitted = fit_window(size(), s->availableGeometry(), QMargins(4, 32, 4, 4));
        if (!fitted.isEmpty()) setGeometry(fitted);
    }
    show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const auto answer =
        QMessageBox::question(this, "Message", "Are you sure you want to quit?",
                              QMessageBox::Close | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Close) {
        event->accept();
    } else {
        event->ignore();
    }
}
