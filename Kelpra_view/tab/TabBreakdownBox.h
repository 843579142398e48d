#pragma once

#include <QGroupBox>
#include <QString>
#include <string>
#include <vector>

#include "ADCP/Predictor/EnsembleBreakdown.h"
#include "ADCP/Predictor/PowerBreakdown.h"

class BreakdownView;

// The group of a subsystem tab that shows where its energy and its ensemble bytes go.
class TabBreakdownBox : public QGroupBox {
public:
    explicit TabBreakdownBox(QWidget* parent = nullptr);

    // Energy by term over the tab's share, and the bytes of one ensemble by data set in the
    // data format `format` ("CVB" or another text for PD0).
    void show_breakdowns(const kelpra::PowerBreakdown& power,
                         const kelpra::EnsembleBreakdown& ensemble, const std::string& format);

    BreakdownView* energy_view() const { return energy_; }
    BreakdownView* data_view() const { return data_; }

private:
    BreakdownView* energy_;
    BreakdownView* data_;
    std::vector<QString> term_names_;      // of the energy terms, translated
    std::vector<QString> data_set_names_;  // of the data sets, translated
    // As last shown.
    bool shown_ = false;
    kelpra::PowerBreakdown power_;
    kelpra::EnsembleBreakdown ensemble_;
    std::string format_;
};
