#include "FitBinsButton.h"

#include "ADCP/NumberText.h"
#include "ViewText.h"

using kelpra::number_text;

FitBinsButton::FitBinsButton(QWidget* parent) : QPushButton(tr("Fit Bins"), parent) {
    setObjectName("fitBinsButton");
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    hide();
    connect(this, &QPushButton::clicked, this, [this] { emit fit_bins(bins_); });
}

void FitBinsButton::show_fit(std::optional<int> bins, int current, bool needed,
                             double clean_range_m) {
    const bool shown = bins && needed && *bins != current;
    if (shown) {
        bins_ = *bins;
        setToolTip(tr("Set the number of bins to %1, the last ending within the clean range of "
                      "%2 m.")
                       .arg(*bins)
                       .arg(qs(number_text(clean_range_m, 2))));
    }
    setVisible(shown);
}
