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

// The table of texts typed into a setting's box and what every front end makes of them
// (tests/typed_cases.json), read by the core's, the window's and the page's tests alike.
struct TypedCase {
    std::string name;
    std::optional<std::size_t> tab;  // of typed_case_plan(); absent: the panel
    std::string key;                 // of the catalogue
    std::string typed;               // as typed into the box
    std::string hint;                // what the box says while it holds the text
    std::string said;                // what is said once the edit ends; empty: nothing
    std::optional<double> kept;      // the value the plan then holds; absent: not set
};

std::vector<TypedCase> typed_cases();

// The plan the typed cases start from: the start plan with one tab of subsystem 3.
kelpra::Plan typed_case_plan();

// The number setting `s` holds in `plan` (of its first tab, for a tab's); absent when not set
// or no number.
std::optional<double> number_held(const kelpra::Plan& plan, const kelpra::Setting& s);
