#pragma once

#include <QPushButton>
#include <optional>

// "Fit Bins" in a tab's errors: shown while bins lie beyond the clean range, it offers the
// number of bins that end at the clean range.
class FitBinsButton : public QPushButton {
    Q_OBJECT

public:
    explicit FitBinsButton(QWidget* parent = nullptr);

    // Offers `bins` (absent: nothing to offer) in place of `current`, ending at the clean range
    // of `clean_range_m`; hidden when there is nothing to offer or while `needed` is false.
    void show_fit(std::optional<int> bins, int current, bool needed, double clean_range_m);

signals:
    // The user asks for `bins` bins.
    void fit_bins(int bins);

private:
    int bins_ = 0;
};
