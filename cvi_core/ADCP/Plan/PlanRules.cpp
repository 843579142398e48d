/*
 * Keeps the settings of a plan in step with one another, with no state beyond the plan or panel
 * passed in. Some functions only answer a question, the others change the plan in place or return
 * an adjusted panel. Adding a tab and filling in a last bin both end in renumber_burst_ids, while
 * cloning and closing leave the IDs alone.
 */
#include "ADCP/Plan/PlanRules.h"

#include <algorithm>

#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Predictor/SoundSpeed.h"

namespace kelpra {

namespace L = plan_limits;

// The two fresh water tests differ on purpose: 3 ppt is fresh here but not in fresh_water_summary.
bool fresh_water_label(const PanelPlan& panel) {
    return panel.salinity_ppt <= kFreshWaterLabelMaxPpt;
}

bool fresh_water_summary(const PanelPlan& panel) {
    return panel.salinity_ppt <= kFreshWaterSummaryMaxPpt;
}

PanelPlan with_sound_speed(PanelPlan panel) {
    if (panel.sound_speed_calculated) {
        panel.speed_of_sound_m_s = sound_speed_box_value(
            sea_water_sound_speed(panel.temperature_c, panel.salinity_ppt, panel.adcp_depth_m,
                                  panel.latitude_deg.value_or(45.0)));
    }
    return panel;
}

int storage_gb_in_use(const PanelPlan& panel) {
    return panel.storage_gb == 0 ? 32 : panel.storage_gb;
}

bool cvb_only_outputs_enabled(const PanelPlan& panel) { return panel.data_format == "CVB"; }

std::size_t first_tab_pinging_otherwise(const Plan& plan) {
    // Starts at 1, so a result of 0 can't be mistaken for a differing tab; an empty plan gives 0
    // too.
    for (std::size_t i = 1; i < plan.tabs.size(); ++i) {
        if (plan.tabs[i].cbi != plan.tabs[0].cbi) return i;
    }
    return 0;
}

void set_burst(Plan& plan, bool on) {
    for (TabPlan& tab : plan.tabs) tab.cbi = on;
}

void renumber_burst_ids(Plan& plan) {
    int burst_id = 1;
    int interleave = 0;
    for (TabPlan& tab : plan.tabs) {
        // Interleaves of 2, 0, 0, 0 give the IDs 1, 1, 1, 2. A positive interleave inside a group
        // restarts the count of tabs still to share.
        if (tab.cbi_interleave > 0) interleave = tab.cbi_interleave;
        tab.cbi_burst_id = burst_id;
        if (interleave <= 0) {
            ++burst_id;
        } else {
            --interleave;
        }
    }
}

void set_range_tracking_mode(Plan& plan, std::size_t i, int mode) {
    TabPlan& tab = plan.tabs.at(i);
    tab.cwprt_mode = mode;
    if (mode == 1 && tab.cwprt_max_bin == 0) {
        const int last = widget_value(tab.cwpbn - 1, L::cwprt_bin);
        // A profile of one bin ends at bin 0, so nothing changes and the IDs are not renumbered.
        if (last != tab.cwprt_max_bin) {
            tab.cwprt_max_bin = last;
            renumber_burst_ids(plan);
        }
    }
}

void follow_last_bin(TabPlan& tab, int bins_before) {
    const int last = std::max(tab.cwpbn - 1, 0);
    // Has to come before the clamping below, which would hide whether the maximum ended the old
    // profile. Going from 30 bins to 20, a maximum of 29 becomes 19 and one of 10 stays.
    if (tab.cwprt_max_bin >= widget_value(bins_before - 1, L::cwprt_bin)) {
        tab.cwprt_max_bin = widget_value(last, L::cwprt_bin);
    }
    tab.cwprt_min_bin = std::min(tab.cwprt_min_bin, last);
    tab.cwprt_max_bin = std::min(tab.cwprt_max_bin, last);
}

bool range_tracking_past_last_bin(const TabPlan& tab) {
    return tab.cwpon && tab.cwprt_mode == 1 &&
           std::max(tab.cwprt_min_bin, tab.cwprt_max_bin) > tab.cwpbn - 1;
}

void add_tab(Plan& plan, const std::string& code) {
    set_burst(plan, false);
    plan.tabs.push_back(default_tab_plan(code));
    renumber_burst_ids(plan);
}

void clone_tab(Plan& plan, std::size_t i) {
    // Copied first, because push_back may reallocate the tabs and leave a reference into them
    // dangling.
    TabPlan copy = plan.tabs.at(i);
    copy.recommended_setup = TabPlan{}.recommended_setup;
    plan.tabs.push_back(std::move(copy));
}

void close_tab(Plan& plan, std::size_t i) {
    if (i < plan.tabs.size()) plan.tabs.erase(plan.tabs.begin() + static_cast<std::ptrdiff_t>(i));
}

void apply_plan_rules(Plan& plan) {
    plan.panel.storage_gb = storage_gb_in_use(plan.panel);
    plan.panel = with_sound_speed(plan.panel);
}

Plan start_plan(const std::string& start) {
    Plan plan;
    plan.panel.deployment_start = start;
    return plan;
}

}  // namespace kelpra
