#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/Settings.h"

// The table of plans and what every front end shows for them (tests/view_cases.json), read
// by the core's, the window's and the page's tests alike.
struct ViewCase {
    std::string name;
    std::vector<std::string> tabs;            // subsystem codes added to the start plan
    std::vector<kelpra::SettingChange> set;   // then set in this order
    std::vector<std::string> tab_disabled;    // of the first tab, catalogue order
    std::vector<std::string> panel_disabled;  // catalogue order
    std::optional<int> fit_bins;              // offered in the first tab
    std::string tone;                         // "good", "caution" or "short"
    bool saves = true;                        // a command file can be saved
};

// Every case of the table.
std::vector<ViewCase> view_cases();

// The plan of `c`, built as set_setting builds it.
kelpra::Plan view_case_plan(const ViewCase& c);
