/*
 * Reads the current plan from the panel's model and puts a new one into it, after checking that
 * the widgets can show it. plan_problem() looks up each choice in the panel's combo boxes or in
 * the fixed lists of plan_limits and returns the first mismatch as a sentence. apply_plan() runs
 * that check before it replaces anything, so a plan is taken whole or not at all.
 */
#include "PlanWidgets.h"

#include <QComboBox>
#include <QVariant>
#include <algorithm>
#include <string_view>

#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"
#include "PlanModel.h"
#include "predictor_vm.h"

namespace {

// Searches the items' data, not their visible text; -1 means no item holds the value.
int index_of(const QComboBox* list, const QVariant& data) { return list->findData(data); }

QVariant text_data(const std::string& s) { return QString::fromStdString(s); }

bool holds(const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The first list of a tab that holds no item for the plan's value, or null. The lists are the
// same in every tab.
const char* missing_tab_item(const TabPlan& tab) {
    namespace L = plan_limits;
    // The order of these tests decides which list is named when several values are missing.
    if (!holds(L::cwpbb_codes, tab.cwpbb)) return "pulse type";
    if (!holds(L::cbtbb_codes, tab.cbtbb)) return "bottom-track pulse";
    if (!holds(L::cwprt_modes, tab.cwprt_mode)) return "range tracking";
    if (!holds(L::beam_angles_deg, tab.beam_angle_deg)) return "beam angle";
    if (!holds(L::beam_diameters_in, tab.beam_diameter_in)) return "beam diameter";
    if (!holds(L::recommended_setups, std::string_view(tab.recommended_setup))) {
        return "recommended setup";
    }
    return nullptr;
}

}  // namespace

PanelPlan panel_plan_of(const PredictorVM& p) { return p.model()->plan().panel; }

Plan plan_of(const PredictorVM& p) { return p.model()->plan(); }

// Stops at the first problem, panel settings before tabs, so the user gets one reason at a time.
std::string plan_problem(const PredictorVM& p, const Plan& plan) {
    const PanelPlan& panel = plan.panel;
    const std::pair<const QComboBox*, QVariant> panel_items[] = {
        {p.dataFormatComboBox, text_data(panel.data_format)},
        {p.coordinateTransformComboBox, text_data(panel.coordinate_transform)},
        {p.subsystemComboBox, text_data(panel.subsystem_choice)},
        {p.batteryTypeComboBox, panel.battery_capacity_wh},
    };
    // Runs parallel to `panel_items`: a new entry there needs its name at the same position here.
    const char* panel_names[] = {"data format", "coordinate transform", "subsystem",
                                 "battery type"};
    for (std::size_t i = 0; i < std::size(panel_items); ++i) {
        if (index_of(panel_items[i].first, panel_items[i].second) < 0) {
            return std::string("The plan's ") + panel_names[i] + " is not in the list.";
        }
    }
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        const TabPlan& tab = plan.tabs[i];
        // Tabs are counted from 1 in messages, so index 1 reads "Tab 2".
        const std::string which = "Tab " + std::to_string(i + 1);
        if (index_of(p.subsystemComboBox, text_data(tab.code)) < 0) {
            return which + ": unknown subsystem code \"" + tab.code + "\".";
        }
        // Tab 1 is what the others are compared with, so index 0 is never reported as differing.
        if (i > 0 && i == first_tab_pinging_otherwise(plan)) {
            return which + ": burst pinging differs from tab 1; all subsystems ping alike.";
        }
        if (const char* list = missing_tab_item(tab)) {
            return which + ": the " + list + " is not in the list.";
        }
    }
    return {};
}

std::string apply_plan(PredictorVM& p, const Plan& plan, const QString& text) {
    // An empty text means success; on a problem the model is not touched.
    if (std::string problem = plan_problem(p, plan); !problem.empty()) return problem;
    p.model()->replace(text, plan);
    return {};
}
