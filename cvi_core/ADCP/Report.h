#pragma once

#include <string>
#include <vector>

#include "ADCP/ProfileGeometry.h"

// The printable report of a deployment plan as plain texts, in the order it is printed. The
// texts are those the window shows; the report's writer only lays them out on pages.

// One named value: a setting, a prediction, a total or a share of the energy.
struct ReportRow {
    std::string name;
    std::string value;
};

// One subsystem tab.
struct ReportTab {
    std::string label;                   // the tab's label, e.g. "[2] - 1200 kHz"
    std::vector<ReportRow> settings;     // its settings as the form names them
    std::vector<ReportRow> predictions;  // its result labels
    std::vector<std::string> summary;    // "-..." lines
    std::vector<std::string> warnings;   // "*..." lines; none when all is well
    ProfileGeometry profile;             // the water column as the tab draws it
    std::vector<ReportRow> energy;       // where the energy goes; left out when empty
};

struct Report {
    std::string title;                       // first line of the first page
    std::string date;                        // local date and time of writing
    std::string plan_file;                   // the plan's file name, or a word that it has none
    std::vector<ReportRow> deployment;       // the deployment-wide settings
    std::vector<std::string> verdict;        // verdict and dates; left out when empty
    std::vector<ReportRow> totals;           // the combined predictions
    std::vector<ReportTab> tabs;             // in tab order
    std::vector<std::string> command_lines;  // the command file, one command per line
};
