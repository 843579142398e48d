/*
 * Decides whether the window's lists can show a whole plan before that plan replaces the
 * document's own. plan_problem looks each listed value up in the settings catalogue, panel first
 * and then tab by tab, and returns the first problem it meets. apply_plan runs this check before
 * it touches the model, so a refused plan leaves no undo step behind.
 */
#include "PlanCheck.h"

#include <algorithm>

#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"
#include "PlanModel.h"

using kelpra::find_setting;
using kelpra::first_tab_pinging_otherwise;
using kelpra::PanelPlan;
using kelpra::Plan;
using kelpra::SettingChoice;
using kelpra::TabPlan;

namespace {

// Whether the list of the panel's (or a tab's) setting `key` holds an item of value `v`.
bool listed(const char* key, bool in_tab, const std::string& v) {
    // `key` and `in_tab` together must name a setting of the catalogue, as the result is
    // dereferenced at once.
    const auto& items = find_setting(key, in_tab)->choices;
    // An item without text is a number item. Its null text is tested first, because a string must
    // not be compared with a null pointer.
    return std::any_of(items.begin(), items.end(),
                       [&](const SettingChoice& c) { return c.text && v == c.text; });
}
bool listed(const char* key, bool in_tab, double v) {
    const auto& items = find_setting(key, in_tab)->choices;
    // The match is exact: a value of 20.5 is not in a list that holds 20 and 21.
    return std::any_of(items.begin(), items.end(),
                       [&](const SettingChoice& c) { return !c.text && v == c.number; });
}

// The first list of a tab that holds no item for the plan's value, or null.
const char* missing_tab_item(const TabPlan& tab) {
    if (!listed("cwpbb", true, tab.cwpbb)) return "pulse type";
    if (!listed("cbtbb", true, tab.cbtbb)) return "bottom-track pulse";
    if (!listed("cwprt_mode", true, tab.cwprt_mode)) return "range tracking";
    if (!listed("beam_angle_deg", true, tab.beam_angle_deg)) return "beam angle";
    if (!listed("beam_diameter_in", true, tab.beam_diameter_in)) return "beam diameter";
    if (!listed("recommended_setup", true, tab.recommended_setup)) return "recommended setup";
    return nullptr;
}

}  // namespace

std::string plan_problem(const Plan& plan) {
    const PanelPlan& panel = plan.panel;
    const std::pair<const char*, bool> panel_items[] = {
        {"data format", listed("data_format", false, panel.data_format)},
        {"coordinate transform", listed("coordinate_transform", false, panel.coordinate_transform)},
        {"subsystem", listed("subsystem_choice", false, panel.subsystem_choice)},
        {"battery type", listed("battery_capacity_wh", false, panel.battery_capacity_wh)},
    };
    for (const auto& [name, ok] : panel_items) {
        if (!ok) return std::string("The plan's ") + name + " is not in the list.";
    }
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        const TabPlan& tab = plan.tabs[i];
        const std::string which = "Tab " + std::to_string(i + 1);
        // A tab's subsystem code is looked up in the panel's list, hence `false` here but `true`
        // in missing_tab_item.
        if (!listed("subsystem_choice", false, tab.code)) {
            return which + ": unknown subsystem code \"" + tab.code + "\".";
        }
        // Tab 1 is the one the others are compared with, so index 0 is never reported.
        if (i > 0 && i == first_tab_pinging_otherwise(plan)) {
            return which + ": burst pinging differs from tab 1; all subsystems ping alike.";
        }
        if (const char* list = missing_tab_item(tab)) {
            return which + ": the " + list + " is not in the list.";
        }
    }
    return {};
}

std::string apply_plan(PlanModel& model, const Plan& plan, const QString& text) {
    if (std::string problem = plan_problem(plan); !problem.empty()) return problem;
    model.replace(text, plan);
    return {};
}
