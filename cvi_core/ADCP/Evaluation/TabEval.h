#pragma once

#include <string>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Predictor/EnsembleBreakdown.h"
#include "ADCP/Predictor/PowerBreakdown.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// What one subsystem tab predicts, says and commands.

// The predictions of a tab for its share of the deployment.
struct TabResults {
    double power_wh = 0.0;             // energy
    double num_batteries = 0.0;        // batteries, fractional
    double wp_range_m = 0.0;           // water-profile range
    double bt_range_m = 0.0;           // bottom-track range
    double first_bin_m = 0.0;          // first bin position
    double max_velocity_m_s = 0.0;     // largest measurable velocity
    double std_m_s = 0.0;              // velocity standard deviation
    double data_bytes = 0.0;           // data recorded
    double ensemble_size_bytes = 0.0;  // one ensemble
    PowerBreakdown power_terms;        // the terms of power_wh
    EnsembleBreakdown ensemble;        // the bytes of ensemble_size_bytes by data set

    bool operator==(const TabResults&) const = default;
};

// The texts a tab shows: its result labels, summary, warnings and the accuracy tooltip.
struct TabTexts {
    std::string power;             // "12.34 watt*hr"
    std::string num_batteries;     // "0.028 batteries"
    std::string wp_range;          // "21.2 m"
    std::string bt_range;          // "0.0 m"
    std::string first_bin;         // "1.03 m"
    std::string max_velocity;      // "1.234 m/s"
    std::string std;               // "0.123 m/s"
    std::string data_usage;        // "12 MB"
    std::string summary;           // "-..." lines
    std::string warnings;          // "*..." lines, empty when all is well
    std::string profile_warning;   // "*..." line beside the profile: bins past its predicted range
    std::string accuracy_tooltip;  // velocity limits in words

    bool operator==(const TabTexts&) const = default;
};

// The predictions of `tab` with `tab_count` tabs counted in the deployment share, from the
// parsed `defaults`; the calculators' messages go to `messages` in the order they arise.
TabResults predict_tab(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                       const PredictorDefaults& defaults, PredictorMessages* messages = nullptr);
// The same with the defaults file read once for the tab.
TabResults predict_tab(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                       PredictorMessages* messages = nullptr);

// The texts of `tab` for its `results`; a byte count the text cannot show (see
// bytes_2_human_readable) leaves its line in `messages`.
TabTexts tab_texts(const PanelPlan& panel, const TabPlan& tab, const TabResults& results,
                   PredictorMessages* messages = nullptr);

// The tab's commands, in the order they are written into the command file.
std::vector<AdcpCmd> tab_commands(const TabPlan& tab);

}  // namespace kelpra
