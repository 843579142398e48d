// The plan rules: each a pure function on a plan, checked over a table of cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Evaluation/PlanAnswers.h"
#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"

using namespace kelpra;

namespace {

// Makes one default tab per character, so "23" gives a tab of code 2 and one of code 3. The tabs
// are pushed directly, not through add_tab, so no renumbering has run and the burst IDs are still
// the defaults.
Plan plan_of_codes(const std::string& codes) {
    Plan plan;
    for (char c : codes) plan.tabs.push_back(default_tab_plan(std::string(1, c)));
    return plan;
}

std::vector<int> burst_ids(const Plan& plan) {
    std::vector<int> ids;
    for (const TabPlan& t : plan.tabs) ids.push_back(t.cbi_burst_id);
    return ids;
}

std::vector<bool> bursts(const Plan& plan) {
    std::vector<bool> on;
    for (const TabPlan& t : plan.tabs) on.push_back(t.cbi);
    return on;
}

}  // namespace

// An interleave of n makes the next n tabs share the tab's burst ID, and the groups chain. In {2,
// 0, 1, 0, 0} the first tab takes in the second and third, the third extends the group to the
// fourth, and only the fifth starts ID 2.
TEST(PlanRules, BurstIdsFollowTheInterleave) {
    struct Case {
        std::vector<int> interleave;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 0, 0}, {1, 2, 3}},
        {{1, 0, 0}, {1, 1, 2}},
        {{2, 0, 0, 0}, {1, 1, 1, 2}},
        {{0, 1, 0}, {1, 2, 2}},
        {{1, 1, 0}, {1, 1, 1}},
        {{2, 0, 1, 0, 0}, {1, 1, 1, 1, 2}},
        {{5, 0}, {1, 1}},  // an interleave past the last tab
    };
    for (const Case& c : cases) {
        Plan plan = plan_of_codes(std::string(c.interleave.size(), '2'));
        for (std::size_t i = 0; i < c.interleave.size(); ++i) {
            plan.tabs[i].cbi_interleave = c.interleave[i];
            // A stale ID that no case expects, so a tab the renumbering skipped would show.
            plan.tabs[i].cbi_burst_id = 77;
        }
        renumber_burst_ids(plan);
        EXPECT_EQ(burst_ids(plan), c.ids) << c.interleave.size() << " tabs";
    }
}

TEST(PlanRules, TabsAreAddedClonedAndClosed) {
    Plan plan = plan_of_codes("23");
    // Burst mode is switched on first so that add_tab below has something to switch off. The
    // switch itself leaves the burst IDs alone, which is why the first tab still shows 0 after the
    // clone.
    set_burst(plan, true);
    plan.tabs[1].cbi_interleave = 0;
    plan.tabs[1].cbi_burst_id = 9;
    plan.tabs[1].recommended_setup = "WM1";
    // The distinct ID, setup and bin count show that the clone copies the tab's current values and
    // not the defaults of its code.
    plan.tabs[1].cwpbn = 55;

    // A clone copies everything, burst ID included, but the setup choice, and renumbers
    // nothing.
    clone_tab(plan, 1);
    ASSERT_EQ(plan.tabs.size(), 3u);
    TabPlan expected = plan.tabs[1];
    expected.recommended_setup = "Default";
    EXPECT_EQ(plan.tabs[2], expected);
    EXPECT_EQ(burst_ids(plan), (std::vector<int>{0, 9, 9}));

    // Closing renumbers nothing either.
    close_tab(plan, 0);
    // The clone keeps the duplicate ID 9 after the close; duplicates last until something
    // renumbers.
    EXPECT_EQ(burst_ids(plan), (std::vector<int>{9, 9}));
    close_tab(plan, 7);  // no such tab
    EXPECT_EQ(plan.tabs.size(), 2u);

    // A new tab has the defaults of its code, puts every tab on standard pinging and
    // renumbers.
    add_tab(plan, "B");
    ASSERT_EQ(plan.tabs.size(), 3u);
    EXPECT_EQ(bursts(plan), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(burst_ids(plan), (std::vector<int>{1, 2, 3}));
    TabPlan b = default_tab_plan("B");
    b.cbi_burst_id = 3;
    EXPECT_EQ(plan.tabs[2], b);
    // Spelled out as numbers because the comparison above takes its expected values from
    // default_tab_plan itself.
    EXPECT_EQ(plan.tabs[2].beams, 1);
    EXPECT_EQ(plan.tabs[2].beam_angle_deg, 0);
}

// The function returns the index of the first tab whose mode differs from that of tab 0. Tab 0
// cannot differ from itself, so 0 is free to mean that all tabs agree, and an empty plan gives 0
// too.
TEST(PlanRules, OnePingingModeForAllTabs) {
    struct Case {
        std::vector<bool> cbi;
        std::size_t first_other;
    };
    const Case cases[] = {
        {{}, 0},
        {{true}, 0},
        {{false, false}, 0},
        {{false, true, false}, 1},
        {{true, true, false}, 2},
    };
    for (const Case& c : cases) {
        Plan plan = plan_of_codes(std::string(c.cbi.size(), '3'));
        for (std::size_t i = 0; i < c.cbi.size(); ++i) plan.tabs[i].cbi = c.cbi[i];
        EXPECT_EQ(first_tab_pinging_otherwise(plan), c.first_other);
        set_burst(plan, true);
        EXPECT_EQ(bursts(plan), std::vector<bool>(c.cbi.size(), true));
        EXPECT_EQ(first_tab_pinging_otherwise(plan), 0u);
        set_burst(plan, false);
        EXPECT_EQ(first_tab_pinging_otherwise(plan), 0u);
    }
}

// Bins count from 0, so 30 bins end at bin 29. 200 bins would end at 199, which the box cuts to
// 99. A last bin of 0 counts as not set and is the one value that gets filled.
TEST(PlanRules, RangeTrackingByBinsFillsTheLastBin) {
    struct Case {
        int mode;
        int bins;
        int max_bin;
        int expected_max_bin;
        bool renumbered;
    };
    const Case cases[] = {
        {1, 30, 0, 29, true},    // filled: a value change of the tab
        {1, 200, 0, 99, true},   // the box holds at most 99
        {1, 1, 0, 0, false},     // one bin: the last bin is bin 0, nothing changes
        {1, 30, 12, 12, false},  // a last bin already set stays
        {2, 30, 0, 0, false},    // by pressure: no bins
        {0, 30, 0, 0, false},
    };
    for (const Case& c : cases) {
        Plan plan = plan_of_codes("22");
        plan.tabs[1].cwpbn = c.bins;
        plan.tabs[1].cwprt_max_bin = c.max_bin;
        set_range_tracking_mode(plan, 1, c.mode);
        EXPECT_EQ(plan.tabs[1].cwprt_mode, c.mode);
        EXPECT_EQ(plan.tabs[1].cwprt_max_bin, c.expected_max_bin) << c.bins << " bins";
        // Both IDs start at the same default, so 1 and 2 appear only if the mode change
        // renumbered.
        EXPECT_EQ(burst_ids(plan) == (std::vector<int>{1, 2}), c.renumbered);
    }
}

TEST(PlanRules, StorageZeroCountsAsThirtyTwoGigabytes) {
    struct Case {
        int storage_gb;
        int in_use;
    };
    // The plan keeps its raw 0 while the copy has the rules applied, which write 32 into it.
    // Totals and verdict must match, so code that reads a plan before the rules have run has to go
    // through the same substitution.
    for (const Case& c : {Case{0, 32}, Case{1, 1}, Case{32, 32}, Case{99999, 99999}}) {
        Plan plan = plan_of_codes("2");
        plan.panel.storage_gb = c.storage_gb;
        EXPECT_EQ(storage_gb_in_use(plan.panel), c.in_use);
        // The panel's bar and the deployment answers count the same card.
        Plan shown = plan;
        apply_plan_rules(shown);
        EXPECT_EQ(shown.panel.storage_gb, c.in_use);
        const TabResults r = predict_tab(plan.panel, 1, plan.tabs[0]);
        EXPECT_EQ(panel_totals(plan.panel, {r}), panel_totals(shown.panel, {r}));
        EXPECT_EQ(plan_answers(plan.panel, {r}, read_battery_model()).verdict,
                  plan_answers(shown.panel, {r}, read_battery_model()).verdict);
    }
}

TEST(PlanRules, FreshWaterHasTwoThresholds) {
    struct Case {
        int salinity;
        bool label;    // the panel's "Fresh Water"
        bool summary;  // the tab summary's "set for FRESH water"
    };
    // The label holds up to 5 ppt, the summary at 0 only, so from 1 to 5 ppt the two disagree on
    // purpose. The cases sit on both sides of each threshold.
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{5, true, false},
                          Case{6, false, false}, Case{35, false, false}}) {
        PanelPlan panel;
        panel.salinity_ppt = c.salinity;
        EXPECT_EQ(fresh_water_label(panel), c.label) << c.salinity;
        EXPECT_EQ(fresh_water_summary(panel), c.summary) << c.salinity;
        const TabPlan tab = default_tab_plan("2");
        const TabTexts texts = tab_texts(panel, tab, predict_tab(panel, 1, tab));
        EXPECT_EQ(texts.summary.find("FRESH") != std::string::npos, c.summary);
        EXPECT_EQ(panel_totals(panel, {}).salinity, c.label ? "Fresh Water" : "Salt Water");
    }
}

TEST(PlanRules, CvbOnlyOutputsUnderPd0) {
    PanelPlan panel;
    EXPECT_TRUE(cvb_only_outputs_enabled(panel));
    panel.data_format = "PD0";
    EXPECT_FALSE(cvb_only_outputs_enabled(panel));
}

TEST(PlanRules, ValueChangesRenumberTheBurstIds) {
    Plan plan = plan_of_codes("234");
    // Written straight into the plan, so the IDs do not follow yet. The later edit of a bin size
    // on another tab renumbers the whole plan: the first two tabs share ID 1 and the third gets 2.
    plan.tabs[0].cbi_interleave = 1;
    const PlanEdit e = set_setting(plan, 2, "cwpbs_m", 2.0);
    ASSERT_TRUE(e.plan) << e.error;
    EXPECT_EQ(e.plan->tabs[2].cwpbs_m, 2.0);
    EXPECT_EQ(burst_ids(*e.plan), (std::vector<int>{1, 1, 2}));
}

// The values go through set_settings like typed edits, so they are rounded and clamped to the
// boxes: 0.123 becomes 0.12 and 500 bins become 200.
TEST(PlanRules, RecommendedSetupLoadsIntoOneTab) {
    SetupValues v;
    v.cwpon = true;
    v.cwpbl = 0.123;  // the box keeps two decimals
    v.cwpbs = 4.0;
    v.cwpbn = 500;  // beyond the box: 200
    v.lag = 0.25;
    v.cwpp = 3;
    v.cwptbp = 0.5;
    v.cbton = true;
    v.cbttbp = 0.2;
    v.burst = true;
    v.burst_interval = 1800.0;
    v.num_ens = 60;
    v.cwprt_mode = 1;
    v.min_bin = 2;
    v.max_bin = 0;
    v.range_fraction = 0.7;

    struct Case {
        const char* code;
        bool full;
        std::optional<bool> recording;
    };
    for (const Case& c : {Case{"2", false, {}}, Case{"3", true, false}, Case{"4", true, {}}}) {
        // The setup goes into the second tab, so the first can show what leaks across tabs.
        Plan plan = plan_of_codes(std::string("8") + c.code);
        // Both codes are moved off the expected 1, so the checks below prove that the setup writes
        // them.
        plan.tabs[1].cwpbb = 0;
        plan.tabs[1].cbtbb = 0;
        plan =
            *set_settings(plan, recommended_setup_changes(1, c.code, v, c.full, c.recording)).plan;
        const TabPlan& t = plan.tabs[1];
        EXPECT_EQ(t.cwpbl_m, 0.12);
        EXPECT_EQ(t.cwpbn, 200);
        EXPECT_EQ(t.cwpbb, 1);
        EXPECT_EQ(t.cbtbb, 1);
        EXPECT_EQ(t.cwpp, 3);
        EXPECT_TRUE(t.cbton);
        EXPECT_EQ(bursts(plan), (std::vector<bool>{true, true})) << "every tab follows";
        EXPECT_EQ(burst_ids(plan), (std::vector<int>{1, 2})) << "values changed: renumbered";
        EXPECT_EQ(t.beam_diameter_in, std::string(c.code) == "2" ? 2.0 : 3.0);
        // The burst interval and range tracking come along only with a full setup. Otherwise the
        // tab keeps its 3600 s and mode 0.
        EXPECT_EQ(t.cbi_burst_interval_s, c.full ? 1800.0 : 3600.0);
        EXPECT_EQ(t.cwprt_mode, c.full ? 1 : 0);
        // Choosing mode 1 by hand with 200 bins would fill in 99. The setup's own 0 has to survive
        // that filling.
        EXPECT_EQ(t.cwprt_max_bin, 0) << "the file's last bin, not the filled one";
        // An empty recording option leaves the panel's switch as it was, here on.
        EXPECT_EQ(plan.panel.recording, c.recording.value_or(true));
        TabPlan other = default_tab_plan("8");
        other.cbi = true;
        other.cbi_burst_id = 1;
        EXPECT_EQ(plan.tabs[0], other) << "the other tab keeps all but the burst switch and ID";
    }

    // A setup that changes nothing but the burst switch renumbers nothing.
    Plan plan = plan_of_codes("33");
    // The first load brings the tab to the setup's values, so the second differs in the burst
    // switch alone. IDs 5 and 6 are ones that renumbering two tabs would not give, so their
    // survival shows that it did not run.
    plan = *set_settings(plan, recommended_setup_changes(0, "3", v, true, {})).plan;
    plan.tabs[0].cbi_burst_id = 5;
    plan.tabs[1].cbi_burst_id = 6;
    v.burst = false;
    plan = *set_settings(plan, recommended_setup_changes(0, "3", v, true, {})).plan;
    EXPECT_EQ(burst_ids(plan), (std::vector<int>{5, 6}));
    EXPECT_EQ(bursts(plan), (std::vector<bool>{false, false}));
}

TEST(PlanRules, StartPlanAndComputedSpeedOfSound) {
    const Plan start = start_plan("2026-12-15T08:00");
    Plan expected;
    expected.panel.deployment_start = "2026-12-15T08:00";
    EXPECT_EQ(start, expected);

    Plan plan;
    plan.panel.sound_speed_calculated = true;
    plan.panel.temperature_c = 20;
    apply_plan_rules(plan);
    EXPECT_EQ(plan.panel.speed_of_sound_m_s, with_sound_speed(plan.panel).speed_of_sound_m_s);
    // The check above would also pass if with_sound_speed returned the panel unchanged, so this
    // one demands a speed other than 1490.
    EXPECT_NE(plan.panel.speed_of_sound_m_s, 1490.0);
}

// A tab is named by its caption, and by its position too where another tab shares it.
TEST(PlanRules, TabNameAddsThePositionWhereCaptionsAreShared) {
    // The index counts from 0 but the name counts from 1, so index 1 of "344" reads "tab 2". An
    // index past the last tab gives an empty name.
    const struct {
        const char* codes;
        std::size_t i;
        std::string name;
        const char* guards;
    } cases[] = {
        {"43", 0, "[4] - 300 kHz", "a caption of its own"},
        {"344", 1, "tab 2, [4] - 300 kHz", "the first of two clones"},
        {"344", 2, "tab 3, [4] - 300 kHz", "the second of two clones"},
        {"344", 0, "[3] - 600 kHz", "beside clones of another code"},
        {"34", 2, "", "past the tabs"},
    };
    for (const auto& c : cases) {
        // Puts the case's description into any failure message, since the loop reports every case
        // from the same line.
        SCOPED_TRACE(c.guards);
        EXPECT_EQ(tab_name(plan_of_codes(c.codes), c.i), c.name);
    }
}
