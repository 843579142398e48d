#pragma once

#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanTradeoffs.h"
#include "ADCP/Evaluation/ProfileGeometry.h"

namespace kelpra {

// The printable report of a deployment plan as plain texts, in the order it is printed. The
// texts are those the window shows; the report's writer only lays them out on pages.

// One named value: a setting, a prediction, a total or a share of the energy.
struct ReportRow {
    std::string name;
    std::string value;
};

// How a verdict is printed: as plain text, in the caution colour (it lasts, but with less
// than the reserve left) or in the warning colour (it does not last).
enum class ReportTone { Plain, Caution, Warning };

// A table of texts: a heading per column, the rows and a closing totals row.
struct ReportTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // as many cells as columns
    std::vector<std::string> totals;             // none: no totals row
};

// One subsystem tab.
struct ReportTab {
    std::string label;                   // the tab's label, e.g. "[2] - 1200 kHz"
    std::vector<ReportRow> settings;     // its settings in effect as the form names them
    std::vector<ReportRow> predictions;  // its result labels
    std::vector<std::string> summary;    // "-..." lines
    std::vector<std::string> warnings;   // "*..." lines; none when all is well
    ProfileGeometry profile;             // the water column as the tab draws it
    std::vector<ReportRow> energy;       // where the energy goes; left out when empty
};

struct Report {
    std::string title;                 // first line of the first page
    std::string date;                  // local date and time of writing
    std::string plan_file;             // the plan's file name, or a word that it has none
    std::vector<ReportRow> facts;      // what, where and until when: those known
    std::vector<std::string> verdict;  // does it last; left out when empty
    ReportTone verdict_tone = ReportTone::Plain;
    std::string reserve;                     // the battery reserve and what is left; may be empty
    std::string turns;                       // how the tabs share the days; empty for one tab
    std::string derating;                    // how a battery pack is counted; may be empty
    ReportTable subsystems;                  // a row per tab and the totals
    std::vector<std::string> warnings;       // every tab's warnings, each after its tab labels
    std::vector<std::string> notes;          // the plan's notes, by line
    PlanTradeoff tradeoff;                   // the whole plan by ensemble interval
    std::vector<ReportRow> deployment;       // the deployment-wide settings
    std::vector<ReportRow> totals;           // the combined predictions
    std::vector<ReportTab> tabs;             // in tab order
    std::vector<std::string> command_lines;  // the command file, one command per line
};

}  // namespace kelpra
