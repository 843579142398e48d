#include "UndoKeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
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

}  // namespace

void route_undo_keys(QWidget* root, PlanModel* model) {
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) {
        if (box->property("undoKeysRouted").toBool()) continue;
        box->setProperty("undoKeysRouted", true);
        new UndoKeys(box, model);
    }
}
