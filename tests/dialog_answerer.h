#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// While it lives, answers every message box that opens modally, as a user in a hurry
// would: Discard where offered (unsaved changes), else the box's escape or default button.
// The texts of the boxes are kept, so a test can tell whether a question or an error came.
class DialogAnswerer : public QObject {
public:
    DialogAnswerer();

    QStringList texts;  // text of each box answered, in order

private:
    void answer();

    QTimer timer_;
};

// While it lives, answers the next file dialog that opens modally: notes the file it offers
// (folder and name), then picks `path`, or cancels with an empty path. A dialog still open
// after `limit_ms` is cancelled, so that a test fails instead of waiting for ever.
class FileDialogAnswerer : public QObject {
public:
    explicit FileDialogAnswerer(QString path, int limit_ms = 10000);

    QString offered;        // the file the dialog offered
    bool answered = false;  // a dialog was answered in time

private:
    void answer();

    QString path_;
    QTimer timer_;
    QTimer limit_;
};
