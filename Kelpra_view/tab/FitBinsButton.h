#pragma once

#include <QPushButton>
#include <optional>
#include <string>

// "Fit Bins" in a tab's errors: shown while bins lie beyond the clean range, it offers the
// number of bins that end at the clean range.
class FitBinsButton : public QPushButton {
    Q_OBJECT

public:
    explicit FitBinsButton(QWidget* parent = nullptr);

    // Offers `bins`, the evaluation's offer, saying what it does in `tooltip`; hidden when it
    // offers nothing.
    void show_fit(std::optional<int> bins, const std::string& tooltip);

signals:
    // The user asks for `bins` bins.
    void fit_bins(int bins);

private:
    int bins_ = 0;
};
