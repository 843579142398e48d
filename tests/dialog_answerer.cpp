/*
 * Closes modal boxes and file dialogs from timers while the code that opened them is still
 * blocked. Each timer tick looks at the active modal widget and does nothing unless it is visible
 * and of the awaited kind. The message box poll goes on for the object's whole life, while the
 * file dialog poll ends with its first dialog.
 */
#include "dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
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

FileDialogAnswerer::FileDialogAnswerer(QString path, int limit_ms) : path_(std::move(path)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
    timer_.start();
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    limit_.start(limit_ms);
}

void FileDialogAnswerer::answer() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the dialog is touched, so a second dialog is not answered.
    timer_.stop();
    offered = dialog->selectedFiles().value(0);
    answered = true;
    if (path_.isEmpty()) {
        dialog->reject();
        return;
    }
    dialog->selectFile(path_);
    // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
    QMetaObject::invokeMethod(dialog, "accept");
}
