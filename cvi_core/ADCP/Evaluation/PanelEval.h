#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// The deployment panel's totals, bars and labels, and the command file.

struct PanelTotals {
    double power_wh = 0.0;           // all tabs
    double data_bytes = 0.0;         // all tabs
    double num_batteries = 0.0;      // all tabs, fractional
    int battery_bar_percent = 0;     // 0-100
    int data_bar_percent = 0;        // 0-100; a storage size of 0 counts as 32 GB
    std::string power;               // "12.34 watt*hr"
    std::string num_batteries_text;  // "0.03 batteries"
    std::string data_usage;          // "12 MB"
    bool fresh_water = false;        // salinity of 5 ppt or less
    std::string salinity;            // "Fresh Water" or "Salt Water"
    bool recording = true;
    std::string recording_text;  // "Recording ON" or "Recording OFF"

    bool operator==(const PanelTotals&) const = default;
};

// The panel's figures for the tabs' `results` (in tab order; the sums run in that order); a
// byte count the text cannot show (see bytes_2_human_readable) leaves its line in `messages`.
PanelTotals panel_totals(const PanelPlan& panel, const std::vector<TabResults>& results,
                         PredictorMessages* messages = nullptr);

// The command file, one line per element: the deployment-wide lines, every tab's commands
// (indexed by tab position), CSAVE and START.
std::vector<std::string> command_file_lines(const Plan& plan);

// The command file as the panel shows and saves it: the lines joined by "\n", no line break
// after START.
std::string command_file_text(const Plan& plan);

// The commands of the tab at position i of a plan, as tab_commands gives them.
using TabCommandsOf = std::function<const std::vector<AdcpCmd>&(std::size_t i)>;
// command_file_text(plan) with each tab's commands given by `commands_of`, which an
// evaluation has already worked out.
std::string command_file_text(const Plan& plan, const TabCommandsOf& commands_of);

}  // namespace kelpra
