#include "dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

DialogAnswerer::DialogAnswerer() {
    // A modal box runs its own event loop, where this timer fires.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
    timer_.start();
}

void DialogAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    texts << box->text();
    QAbstractButton* button = box->button(QMessageBox::Discard);
    if (!button) button = box->escapeButton();
    if (!button) button = box->defaultButton();
    if (button) {
        button->click();
    } else {
        box->reject();
    }
}
