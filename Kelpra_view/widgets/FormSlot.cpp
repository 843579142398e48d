#include "FormSlot.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace {

// Shows and hides the slot with its content.
class SlotFollower : public QObject {
public:
    SlotFollower(QWidget* slot, QWidget* content) : QObject(content), slot_(slot) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent) slot_->show();
        if (event->type() == QEvent::HideToParent) slot_->hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* slot_;
};

}  // namespace

void fill_slot(QWidget* slot, QWidget* content, Qt::Alignment alignment) {
    // The slot takes the content's place in the form's layout: its largest size and, where the
    // content fills the slot, its size policy.
    slot->layout()->setSizeConstraint(QLayout::SetMaximumSize);
    if (!alignment) slot->setSizePolicy(content->sizePolicy());
    slot->layout()->addWidget(content);
    slot->layout()->setAlignment(content, alignment);
    slot->setVisible(!content->isHidden());
    content->installEventFilter(new SlotFollower(slot, content));
}
