/*
 * Stacks one framed row per message in a vertical layout, and that layout is the only record of
 * what is shown: the texts are read back from the row labels. Adding a row shows the bar. Every
 * removal goes through dismiss(), which hides the bar again with its last row.
 */
#include "MessageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dark text on a pale amber ground reads well under the light and the dark theme alike
// (contrast about 9:1).
const char* const kRowStyle =
    "QFrame#messageRow { background-color: #FFF4CE; border: 1px solid #D9B44A;"
    " border-radius: 3px; }"
    " QFrame#messageRow QLabel { color: #3D2E00; background: transparent; border: none; }";

}  // namespace

MessageBar::MessageBar(QWidget* parent) : QWidget(parent), rows_(new QVBoxLayout(this)) {
    setObjectName("messageBar");
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(3);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    hide();
}

void MessageBar::show_message(const QString& text, const QList<MessageAction>& actions) {
    // The actions of a repeated text are dropped too; the row already shown keeps its own buttons.
    if (messages().contains(text)) return;
    auto* row = new QFrame(this);
    row->setObjectName("messageRow");
    row->setStyleSheet(kRowStyle);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 4, 4);
    auto* label = new QLabel(text, row);
    label->setObjectName("messageText");
    label->setWordWrap(true);
    // Plain text, so that a message holding characters such as < is shown as written and not read
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label, 1);
    for (const MessageAction& action : actions) {
        auto* button = new QToolButton(row);
        button->setObjectName("messageActionButton");
        button->setText(action.label);
        layout->addWidget(button, 0, Qt::AlignTop);
        connect(button, &QToolButton::clicked, this, [this, row, run = action.run] {
            // The row goes before the action runs, so run() may show the same text again without
            // it being taken for a repeat.
            dismiss(row);
            run();
        });
    }
    auto* close = new QToolButton(row);
    close->setObjectName("messageDismissButton");
    close->setText(tr("Dismiss"));
    close->setToolTip(tr("Hide this message"));
    layout->addWidget(close, 0, Qt::AlignTop);
    connect(close, &QToolButton::clicked, this, [this, row] { dismiss(row); });
    rows_->addWidget(row);
    show();
}

QStringList MessageBar::messages() const {
    QStringList out;
    for (int i = 0; i < rows_->count(); ++i) {
        if (QWidget* row = rows_->itemAt(i)->widget()) {
            out << row->findChild<QLabel*>("messageText")->text();
        }
    }
    return out;
}

void MessageBar::remove_message(const QString& text) {
    for (int i = 0; i < rows_->count(); ++i) {
        QWidget* row = rows_->itemAt(i)->widget();
        if (row && row->findChild<QLabel*>("messageText")->text() == text) {
            dismiss(row);
            return;
        }
    }
}

void MessageBar::dismiss(QWidget* row) {
    // Out of the layout at once, so that messages() and the count below no longer see the row. The
    // widget itself lives on until the event loop deletes it, since a click on one of its own
    // buttons may have led here.
    rows_->removeWidget(row);
    row->hide();
    row->deleteLater();
    if (rows_->count() == 0) hide();
}
