// LOAD of a recommended setup goes through set_settings: on every setup of the shipped
// descriptions file and every code that has setups, the plan is the one the load gave when it
// set the tab's values itself, renumbering of the burst IDs included.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ADCP/AdcpJson.h"
#include "ADCP/AppDir.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/RecommendedSetup.h"

using namespace kelpra;

namespace {

namespace L = plan_limits;

// The load as it was written before it went through set_settings: every value set at once,
// the burst IDs renumbered when a value other than the switches, the burst ID and the setup
// choice changed; range tracking's bins following the number of bins, as a change of it does.
void load_directly(Plan& plan, std::size_t i, const SetupValues& v, bool full,
                   std::optional<bool> recording) {
    const TabPlan before = plan.tabs.at(i);
    TabPlan& t = plan.tabs[i];
    t.cwpon = v.cwpon;
    t.cwpbl_m = widget_value(v.cwpbl, L::cwpbl_m);
    t.cwpbs_m = widget_value(v.cwpbs, L::cwpbs_m);
    t.cwpbn = widget_value(v.cwpbn, L::cwpbn);
    // Range tracking's bins follow the number of bins (a full setup sets them after).
    if (t.cwpbn != before.cwpbn) follow_last_bin(t, before.cwpbn);
    t.cwpbb = L::cwpbb_codes[0];
    t.cwpbb_lag_m = widget_value(v.lag, L::cwpbb_lag_m);
    t.cwpp = widget_value(v.cwpp, L::cwpp);
    t.cwptbp_s = widget_value(v.cwptbp, L::cwptbp_s);
    t.cbton = v.cbton;
    t.cbtbb = L::cbtbb_codes[0];
    t.cbttbp_s = widget_value(v.cbttbp, L::cbttbp_s);
    if (full) {
        t.cbi_burst_interval_s = widget_value(v.burst_interval, L::cbi_burst_interval_s);
        t.cbi_num_ens = widget_value(v.num_ens, L::cbi_num_ens);
        const auto& modes = L::cwprt_modes;
        if (std::find(modes.begin(), modes.end(), v.cwprt_mode) != modes.end()) {
            t.cwprt_mode = v.cwprt_mode;
        }
        t.cwprt_min_bin = widget_value(v.min_bin, L::cwprt_bin);
        t.cwprt_max_bin = widget_value(v.max_bin, L::cwprt_bin);
        t.cwprt_range_fraction = widget_value(v.range_fraction, L::cwprt_range_fraction);
        if (recording) plan.panel.recording = *recording;
    }
    t.beam_diameter_in = t.code == "2" ? 2.0 : 3.0;
    TabPlan x = before;
    x.cwpon = t.cwpon;
    x.cbton = t.cbton;
    x.cbi = t.cbi;
    x.cbi_burst_id = t.cbi_burst_id;
    x.recommended_setup = t.recommended_setup;
    const bool renumber = !(x == t);
    set_burst(plan, v.burst);
    if (renumber) renumber_burst_ids(plan);
    apply_plan_rules(plan);
}

std::optional<bool> recording_of(const RecommendedSetup& s) {
    if (s.recording == RecommendedSetup::Recording::untouched) return std::nullopt;
    return s.recording == RecommendedSetup::Recording::on;
}

}  // namespace

TEST(SetupLoad, EverySetupAndCodeGivesThePlanOfTheDirectLoad) {
    std::ostringstream trace;
    const auto json = get_json(app_dir(), app_dir() / "Kelpra_view", trace);
    ASSERT_TRUE(json) << trace.str();
    for (const char* code : {"2", "3", "4"}) {
        // The setup loaded first, then each setup over it (the same one again included); the
        // burst IDs typed out of order, so that a renumbering shows.
        for (const RecommendedSetup& first : kRecommendedSetups) {
            for (const RecommendedSetup& next : kRecommendedSetups) {
                const auto a = read_recommended_setup(*json, first, code, trace);
                const auto b = read_recommended_setup(*json, next, code, trace);
                ASSERT_TRUE(a && b) << trace.str();
                Plan plan;
                plan.tabs = {default_tab_plan("8"), default_tab_plan(code)};
                load_directly(plan, 1, *a, first.full, recording_of(first));
                plan.tabs[0].cbi_burst_id = 5;
                plan.tabs[1].cbi_burst_id = 5;
                Plan direct = plan;
                load_directly(direct, 1, *b, next.full, recording_of(next));
                const PlanEdit e = set_settings(
                    plan, recommended_setup_changes(1, code, *b, next.full, recording_of(next)));
                ASSERT_TRUE(e.plan) << e.error;
                EXPECT_EQ(*e.plan, direct)
                    << code << ": " << next.name << " over " << first.name << ", burst IDs "
                    << e.plan->tabs[0].cbi_burst_id << " " << e.plan->tabs[1].cbi_burst_id;
            }
        }
    }
}

// Where the direct load differed from the rules of the settings: it renumbered for a change of
// the range-tracking mode alone, which picking the mode from its list does not. Through
// set_settings the load follows the list.
TEST(SetupLoad, AModeAloneRenumbersNothingAsTheListDoes) {
    std::ostringstream trace;
    const auto json = get_json(app_dir(), app_dir() / "Kelpra_view", trace);
    ASSERT_TRUE(json) << trace.str();
    const RecommendedSetup& seafloor = kRecommendedSetups[1];
    ASSERT_TRUE(seafloor.full);
    const auto v = read_recommended_setup(*json, seafloor, "3", trace);
    ASSERT_TRUE(v) << trace.str();
    Plan plan;
    plan.tabs = {default_tab_plan("3"), default_tab_plan("3")};
    plan = *set_settings(plan, recommended_setup_changes(0, "3", *v, true, recording_of(seafloor)))
                .plan;
    const int other = v->cwprt_mode == 2 ? 0 : 2;
    plan = *set_setting(plan, 0, "cwprt_mode", other).plan;
    plan.tabs[0].cbi_burst_id = 5;
    plan.tabs[1].cbi_burst_id = 5;
    const PlanEdit e =
        set_settings(plan, recommended_setup_changes(0, "3", *v, true, recording_of(seafloor)));
    ASSERT_TRUE(e.plan) << e.error;
    EXPECT_EQ(e.plan->tabs[0].cwprt_mode, v->cwprt_mode);
    EXPECT_EQ(e.plan->tabs[0].cbi_burst_id, 5);
    EXPECT_EQ(e.plan->tabs[1].cbi_burst_id, 5);
    EXPECT_EQ(*set_setting(plan, 0, "cwprt_mode", v->cwprt_mode).plan, *e.plan);
}

// LOAD as both front ends call it: the setup's values and the choice kept, named for undo, or
// refused with nothing changed; the message is the one both show.
TEST(SetupLoad, LoadKeepsTheChoiceOnlyWhenItLoads) {
    std::ostringstream trace;
    const auto json = get_json(app_dir(), app_dir() / "Kelpra_view", trace);
    ASSERT_TRUE(json) << trace.str();
    const std::string no_setups =
        "Recommended setups exist only for the 1200, 600 and 300 kHz subsystems (codes 2, 3 and "
        "4); nothing was loaded.";
    struct Case {
        const char* code;
        const char* setup;
        bool with_file;
        std::string message;  // refused when not empty; else the start of what was loaded
    };
    const Case cases[] = {
        {"6", "Waves", true, no_setups},
        {"6", "Default", true, no_setups},
        {"7", "DVL", true, no_setups},
        {"3", "Waves", false, "No setup loaded: AdcpCommands.json could not be read."},
        {"3", "Nowhere", true, "No setup loaded: there is no recommended setup Nowhere."},
        {"3", "Waves", true, ""},
        {"4", "WM1", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.setup);
        Plan plan;
        plan.tabs = {default_tab_plan("2"), default_tab_plan(c.code)};
        const SetupLoad load =
            load_recommended_setup(plan, 1, c.setup, c.with_file ? json : std::nullopt, trace);
        if (!c.message.empty()) {
            EXPECT_FALSE(load.plan);
            EXPECT_EQ(load.message, c.message);
            EXPECT_FALSE(load.needed_cei_s);
            continue;
        }
        ASSERT_TRUE(load.plan) << load.message;
        const RecommendedSetup* setup = nullptr;
        for (const RecommendedSetup& s : kRecommendedSetups) {
            if (std::string(c.setup) == s.name) setup = &s;
        }
        ASSERT_TRUE(setup);
        const auto v = read_recommended_setup(*json, *setup, c.code, trace);
        ASSERT_TRUE(v);
        auto changes = recommended_setup_changes(1, c.code, *v, setup->full, recording_of(*setup));
        changes.push_back({1, "recommended_setup", std::string(c.setup)});
        EXPECT_EQ(*load.plan, *set_settings(plan, changes).plan);
        EXPECT_EQ(load.plan->tabs[1].recommended_setup, c.setup);
        const std::string shown =
            choice_label(*find_setting("recommended_setup", true), std::string(c.setup));
        EXPECT_EQ(load.edit, "Load " + shown);
        EXPECT_EQ(load.message.rfind("Loaded " + shown + " into " + tab_name(plan, 1) + ".", 0), 0u)
            << load.message;
        // The interval named is the one the averaging needs, said in the message.
        EXPECT_EQ(load.needed_cei_s.has_value(),
                  load.message.find("Its averaging needs") != std::string::npos);
    }
}
