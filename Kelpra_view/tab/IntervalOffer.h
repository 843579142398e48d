#pragma once

#include <QWidget>

#include "ADCP/Plan/Plan.h"

class QLabel;
class QPushButton;

// After a recommended setup is loaded whose averaging needs a longer ensemble interval: the
// message and a button that sets that interval ("Use 60.0 s").
class IntervalOffer : public QWidget {
    Q_OBJECT

public:
    explicit IntervalOffer(QWidget* parent = nullptr);

    // Shows `text` and offers an interval of `cei_s`.
    void offer(const QString& text, double cei_s);
    // Hides the offer once it no longer stands under `panel` (its interval long enough).
    void follow_interval(const kelpra::PanelPlan& panel);

    QPushButton* button() const { return button_; }

signals:
    // The user takes the interval offered.
    void use(double cei_s);

private:
    QLabel* text_;
    QPushButton* button_;
    double cei_s_ = 0.0;
};
