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
