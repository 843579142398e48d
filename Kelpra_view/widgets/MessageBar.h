#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

// A button on a message: its label, and what it does before the message goes.
struct MessageAction {
    QString label;
    std::function<void()> run;
};

// Messages the user must not miss (lines skipped on import, values changed on open, a plan
// that was not saved). Each says what happened and what to do and stays until the user
// dismisses it; the bar takes no room while it is empty.
class MessageBar : public QWidget {
    Q_OBJECT

public:
    explicit MessageBar(QWidget* parent = nullptr);

    // Adds `text` below the messages shown, with a button for each of `actions` before the
    // dismiss button; a text already shown is not repeated.
    void show_message(const QString& text, const QList<MessageAction>& actions = {});
    // Takes the message `text` away, when shown.
    void remove_message(const QString& text);
    // The texts shown, oldest first.
    QStringList messages() const;

private:
    void dismiss(QWidget* row);

    QVBoxLayout* rows_;
};
