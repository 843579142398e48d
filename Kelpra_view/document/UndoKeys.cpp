#include "UndoKeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>

#include "PlanModel.h"

namespace {

class UndoKeys : public QObject {
public:
    UndoKeys(QAbstractSpinBox* box, PlanModel* model) : QObject(box), box_(box) {
        box->installEventFilter(this);
        // A box that loses its focus while the window is taken down ends its edit after the
        // model has gone.
        connect(box, &QAbstractSpinBox::editingFinished, this, [this, model = QPointer(model)] {
            if (model) model->close_merging();
            if (QLineEdit* line = edit()) {
                const QSignalBlocker quiet(line);
                line->setText(line->text());  // drops the text history
            }
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::ShortcutOverride) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QLineEdit* line = edit();
        if (!line) return false;
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
        // Nothing of its own to undo or redo: the window's actions take the key.
        return (undo && !line->isUndoAvailable()) || (redo && !line->isRedoAvailable());
    }

private:
    QLineEdit* edit() const { return box_->findChild<QLineEdit*>(); }

    QAbstractSpinBox* box_;
};

bool is_undo_key(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
}

// A text box whose every keystroke is taken into the plan at once (a name, the notes): its
// own text history is never what the user undoes, since the plan already holds the typing.
// A box may hold typing the plan has not taken (a position half typed, "-3."): it says so
// with the property kPendingTyping, and then its own undo works on that typing.
class TextUndoKeys : public QObject {
public:
    TextUndoKeys(QWidget* box, PlanModel* model) : QObject(box), box_(box), model_(model) {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::ShortcutOverride) return false;
        if (!is_undo_key(static_cast<QKeyEvent*>(event))) return false;
        if (box_->property(kPendingTyping).toBool()) return false;
        // The typing ends here: what is typed next is a new step, not merged into an older one.
        if (model_) model_->close_merging();
        return true;
    }

private:
    QWidget* box_;
    QPointer<PlanModel> model_;
};

}  // namespace

void route_undo_keys(QWidget* root, PlanModel* model) {
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) {
        if (box->property("undoKeysRouted").toBool()) continue;
        box->setProperty("undoKeysRouted", true);
        new UndoKeys(box, model);
    }
    QList<QWidget*> texts;
    for (QLineEdit* line : root->findChildren<QLineEdit*>()) {
        // A spin box's own line and a list's editor are routed with their box, or not at all.
        if (!qobject_cast<QAbstractSpinBox*>(line->parentWidget()) &&
            !line->parentWidget()->inherits("QComboBox")) {
            texts.push_back(line);
        }
    }
    for (QPlainTextEdit* notes : root->findChildren<QPlainTextEdit*>()) texts.push_back(notes);
    for (QWidget* box : texts) {
        if (box->property("undoKeysRouted").toBool()) continue;
        box->setProperty("undoKeysRouted", true);
        new TextUndoKeys(box, model);
    }
}
