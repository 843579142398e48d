/*
 * Holds one offered interval together with its message. offer() stores and shows it, a press emits
 * it, and follow_interval() withdraws it when a changed plan no longer supports it.
 */
#include "IntervalOffer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/NumberText.h"
#include "ViewText.h"

using kelpra::number_text;

IntervalOffer::IntervalOffer(QWidget* parent)
    : QWidget(parent), text_(new QLabel(this)), button_(new QPushButton(this)) {
    setObjectName("intervalOffer");
    button_->setObjectName("useIntervalButton");
    text_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_, 1);
    layout->addWidget(button_);
    hide();
    connect(button_, &QPushButton::clicked, this, [this] {
        // Hidden before the signal goes out, so that a new offer made by a slot during the emit
        // stays on screen.
        hide();
        emit use(cei_s_);
    });
}

void IntervalOffer::offer(const QString& text, double cei_s) {
    cei_s_ = cei_s;
    text_->setText(text);
    button_->setText(tr("Use %1 s").arg(qs(number_text(cei_s))));
    show();
}

void IntervalOffer::follow_interval(const kelpra::PanelPlan& panel) {
    // isHidden() asks about this widget's own flag, so an offer on a tab that is not in front is
    // still checked; isVisible() would be false there.
    if (!isHidden() && !kelpra::interval_offer_stands(panel, cei_s_)) hide();
}
