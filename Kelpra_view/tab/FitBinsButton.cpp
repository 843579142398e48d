/*
 * Remembers the bin count last offered and emits it on a press; a call without an offer only hides
 * the button.
 */
#include "FitBinsButton.h"

#include "ViewText.h"

FitBinsButton::FitBinsButton(QWidget* parent) : QPushButton(tr("Fit Bins"), parent) {
    setObjectName("fitBinsButton");
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    hide();
    connect(this, &QPushButton::clicked, this, [this] { emit fit_bins(bins_); });
}

void FitBinsButton::show_fit(std::optional<int> bins, const std::string& tooltip) {
    if (bins) {
        bins_ = *bins;
        setToolTip(qs(tooltip));
    }
    setVisible(bins.has_value());
}
