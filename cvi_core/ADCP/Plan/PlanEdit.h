#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Plan/SetupValues.h"

namespace kelpra {

// One way to change a plan's setting: the value is checked and kept within the setting's
// limits as the plan reader checks a file, then the rules a change triggers are applied
// (every tab on the same pinging mode, range tracking's last bin, range-tracking bins that
// follow the number of bins, the burst IDs renumbered where the setting takes part in the
// predictions, the rules every plan keeps).

struct PlanEdit {
    std::optional<Plan> plan;  // the plan after the change; absent when the value is refused
    std::string error;         // why the value is refused, naming the setting
    std::string notice;        // the value was brought within the setting's limits
};

// Sets the setting `key` of the catalogue (of tab `tab`, or of the panel when absent) to
// `value` (nothing clears a position or the deployment start). A value the setting already
// holds (once kept within its limits) changes nothing and triggers no rule. A number is kept
// within the setting's limits and rounded to its box's decimals (a whole box rounds a real
// number) and a text cut at its longest, each said in the notice as typed_input says it.
PlanEdit set_setting(const Plan& plan, std::optional<std::size_t> tab, std::string_view key,
                     const SettingValue& value);

// `changes` applied one after the other as set_setting applies each, its rules included;
// consecutive values of one tab (or of the panel) are checked in one pass of the plan reader,
// with the same plan as a result, and said as the plan reader says values brought within
// their limits. A value refused refuses the whole: no plan, and its error. The notices are
// joined with a blank.
PlanEdit set_settings(const Plan& plan, const std::vector<SettingChange>& changes);

// An edit of the tabs, named as undo names it.
struct NamedEdit {
    std::optional<Plan> plan;  // the plan after the edit, its rules kept; absent when refused
    std::string name;          // "Add [3] - 600 kHz", "Clone ...", "Close ..."
    std::string error;         // why the edit is refused
};

// A default tab of subsystem `code` added at the end (see add_tab), named "Add" and the new
// tab's name; refused for a code no subsystem has.
NamedEdit add_tab_edit(const Plan& plan, const std::string& code);
// A copy of tab `tab` added at the end (see clone_tab), named "Clone" and the tab's name.
NamedEdit clone_tab_edit(const Plan& plan, std::size_t tab);
// Tab `tab` removed (see close_tab), named "Close" and the tab's name.
NamedEdit close_tab_edit(const Plan& plan, std::size_t tab);

// A recommended setup loaded into tab `tab`: water profile, bottom track and burst pinging
// from `v` (broadband pulses), and with a `full` setup also the burst interval and ensembles
// and the range tracking (a mode no list holds leaves the list where it was), and the panel's
// recording switch when `recording` is given; the beam diameter becomes 2 inch for code "2",
// 3 inch otherwise. set_settings keeps each value within its box, takes the burst switch to
// every tab and renumbers the burst IDs for each value that changes.
std::vector<SettingChange> recommended_setup_changes(std::size_t tab, const std::string& code,
                                                     const SetupValues& v, bool full,
                                                     std::optional<bool> recording);
}  // namespace kelpra
