#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;

// Messages the user must not miss (lines skipped on import, values changed on open, a plan
// that was not saved). Each says what happened and what to do and stays until the user
// dismisses it; the bar takes no room while it is empty.
class MessageBar : public QWidget {
    Q_OBJECT

public:
    explicit MessageBar(QWidget* parent = nullptr);

    // Adds `text` below the messages shown; a text already shown is not repeated.
    void show_message(const QString& text);
    // The texts shown, oldest first.
    QStringList messages() const;

private:
    void dismiss(QWidget* row);

    QVBoxLayout* rows_;
};
