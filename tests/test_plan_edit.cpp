// One way to change a plan: a value is checked and kept within its limits as the plan reader
// does, and the rules it triggers follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"
#include "random_plan.h"

using namespace kelpra;

namespace {

Plan two_tabs() {
    Plan plan;
    add_tab(plan, "2");
    add_tab(plan, "3");
    return plan;
}

}  // namespace

TEST(PlanEdit, ValuesAreCheckedAndKeptWithinTheirLimits) {
    struct Case {
        const char* what;
        std::optional<std::size_t> tab;
        const char* key;
        SettingValue value;
        bool refused;
        bool notice;
    };
    const Case cases[] = {
        {"a value in range", std::nullopt, "cei_s", 600, false, false},
        {"below the range: kept at the minimum", std::nullopt, "salinity_ppt", -5, false, true},
        {"more decimals than the box shows", 0, "cwpbs_m", 1.234, false, true},
        {"a real number in a whole box: rounded", 0, "cwpbn", 12.5, false, true},
        {"far beyond a whole box", std::nullopt, "deployment_duration_days", 99999999999.0, false,
         true},
        {"a flag of a tab", 1, "output_flags.nmea", false, false, false},
        {"a list value no list holds", 0, "cwpbb", 3, true, false},
        {"a text where a number goes", std::nullopt, "cei_s", "ten", true, false},
        {"a flag where a number goes", std::nullopt, "cei_s", true, true, false},
        {"no such setting", std::nullopt, "cwpbn", 3, true, false},
        {"no such tab", 5, "cwpbn", 3, true, false},
        {"a position cleared", std::nullopt, "latitude_deg", SettingValue(), false, false},
        {"a name longer than its box: cut", std::nullopt, "name", std::string(801, 'x'), false,
         true},
    };
    for (const Case& c : cases) {
        const PlanEdit e = set_setting(two_tabs(), c.tab, c.key, c.value);
        EXPECT_EQ(!e.plan, c.refused) << c.what << ": " << e.error;
        EXPECT_EQ(!e.error.empty(), c.refused) << c.what;
        EXPECT_EQ(!e.notice.empty(), c.notice) << c.what << ": " << e.notice;
    }
    EXPECT_EQ(set_setting(two_tabs(), std::nullopt, "salinity_ppt", -5).plan->panel.salinity_ppt,
              0);
    EXPECT_EQ(set_setting(two_tabs(), 0, "cwpbs_m", 1.234).plan->tabs[0].cwpbs_m, 1.23);
    // Errors and notices name the setting by its label and the tab changed by its caption,
    // with its place in the plan where another tab has the same caption.
    EXPECT_EQ(set_setting(two_tabs(), 0, "cwpbb", 3).error,
              "Pulse Type in [2] - 1200 kHz cannot be 3: its list holds 1 (Broadband), 0 "
              "(Narrowband), 4 (Pulse-Coherent).");
    const PlanEdit second = set_setting(two_tabs(), 1, "cwpbb", 3);
    EXPECT_EQ(second.error.rfind("Pulse Type in [3] - 600 kHz cannot be 3", 0), 0u) << second.error;
    // A value set alone is said as a box says what it kept of a number typed in it.
    const PlanEdit clamped = set_setting(two_tabs(), 1, "cwpbs_m", 1.234);
    EXPECT_EQ(clamped.notice, "Bin Size in [3] - 600 kHz: 1.234 is rounded to 1.23.");
    EXPECT_EQ(
        set_setting(two_tabs(), std::nullopt, "deployment_duration_days", 99999999999.0).notice,
        "Deployment Duration: 99999999999 is above 9999; 9999 is used.");
    EXPECT_EQ(set_setting(two_tabs(), std::nullopt, "name", std::string(201, 'x')).plan->panel.name,
              std::string(200, 'x'));
    Plan twins = two_tabs();
    twins.tabs[0] = default_tab_plan("3");
    twins.tabs[0].cbi = twins.tabs[1].cbi;
    EXPECT_EQ(set_setting(twins, 1, "cwpbn", 0).notice,
              "Number of Bins in tab 2, [3] - 600 kHz: 0 is below 1; 1 is used.");
    EXPECT_NE(set_settings(twins, {{1, "cwpbn", 0}, {1, "cwpp", -1}})
                  .notice.find("Pings to Average (pings) in tab 2, [3] - 600 kHz from -1 to 0"),
              std::string::npos);
    EXPECT_EQ(clamped.plan->tabs[0], two_tabs().tabs[0]) << "the other tab as it was";
}

TEST(PlanEdit, RulesFollowTheChange) {
    // The burst switch of one tab reaches every tab.
    Plan p = *set_setting(two_tabs(), 1, "cbi", true).plan;
    EXPECT_TRUE(p.tabs[0].cbi && p.tabs[1].cbi);

    // A value that takes part in the predictions renumbers the burst IDs; the burst ID typed
    // by hand does not.
    Plan typed = two_tabs();
    typed.tabs[0].cbi_burst_id = 7;
    typed.tabs[1].cbi_burst_id = 7;
    const Plan renumbered = *set_setting(typed, 0, "cwpbn", 12).plan;
    EXPECT_EQ(renumbered.tabs[0].cwpbn, 12);
    EXPECT_EQ(renumbered.tabs[0].cbi_burst_id, 1);
    EXPECT_EQ(renumbered.tabs[1].cbi_burst_id, 2);
    EXPECT_EQ(set_setting(typed, 1, "cbi_burst_id", 9).plan->tabs[0].cbi_burst_id, 7);

    // The same change through the rule the window's list calls gives the same plan.
    Plan by_rule = two_tabs();
    by_rule.tabs[0].cwpbn = 44;
    set_range_tracking_mode(by_rule, 0, 1);
    apply_plan_rules(by_rule);
    Plan with_bins = *set_setting(two_tabs(), 0, "cwpbn", 44).plan;
    EXPECT_EQ(*set_setting(with_bins, 0, "cwprt_mode", 1).plan, by_rule);
    EXPECT_EQ(by_rule.tabs[0].cwprt_max_bin, 43);  // bins count from 0
}

// Range tracking's bins follow the number of bins however it is set (typed, by Fit Bins,
// the same edit, or in a run of values): a maximum bin that ended the profile ends it still,
// bins past the new last bin come back to it (bins count from 0), others stay; bins given
// in the same run stay as given.
TEST(PlanEdit, RangeTrackingBinsFollowTheNumberOfBins) {
    Plan tracked = two_tabs();
    tracked = *set_setting(tracked, 0, "cwpbn", 35).plan;
    tracked = *set_setting(tracked, 0, "cwprt_mode", 1).plan;
    tracked = *set_setting(tracked, 0, "cwprt_min_bin", 20).plan;
    ASSERT_EQ(tracked.tabs[0].cwprt_max_bin, 34);
    const Plan inside = *set_setting(tracked, 0, "cwprt_max_bin", 25).plan;
    // A box takes a number typed digit by digit as one value after the other: 22 passes by 2.
    const Plan typed_2 = *set_setting(tracked, 0, "cwpbn", 2).plan;
    struct Case {
        const char* what;
        const Plan& from;
        std::vector<SettingChange> changes;
        int min_bin;
        int max_bin;
    };
    const Case cases[] = {
        {"17 bins", tracked, {{0, "cwpbn", 17}}, 16, 16},
        {"one bin", tracked, {{0, "cwpbn", 1}}, 0, 0},
        {"25 bins: the minimum stays", tracked, {{0, "cwpbn", 25}}, 20, 24},
        {"more bins: the end follows", tracked, {{0, "cwpbn", 80}}, 20, 79},
        {"past the box's last bin", tracked, {{0, "cwpbn", 150}}, 20, 99},
        {"the same bins", tracked, {{0, "cwpbn", 35}}, 20, 34},
        {"typed digit by digit: 2, then 22", typed_2, {{0, "cwpbn", 22}}, 1, 21},
        {"bins and a size in one run", tracked, {{0, "cwpbs_m", 2.5}, {0, "cwpbn", 17}}, 16, 16},
        {"a last bin given with the bins",
         tracked,
         {{0, "cwpbn", 17}, {0, "cwprt_max_bin", 30}},
         16,
         30},
        {"the other tab", tracked, {{1, "cwpbn", 5}}, 20, 34},
        {"a maximum inside the profile stays", inside, {{0, "cwpbn", 30}}, 20, 25},
        {"and comes back within fewer", inside, {{0, "cwpbn", 22}}, 20, 21},
    };
    for (const Case& c : cases) {
        const PlanEdit e = set_settings(c.from, c.changes);
        ASSERT_TRUE(e.plan) << c.what << ": " << e.error;
        EXPECT_EQ(e.plan->tabs[0].cwprt_min_bin, c.min_bin) << c.what;
        EXPECT_EQ(e.plan->tabs[0].cwprt_max_bin, c.max_bin) << c.what;
    }
    // The rule holds whatever the mode: bins kept for later tracking follow too.
    Plan off = tracked;
    off.tabs[0].cwprt_mode = 0;
    EXPECT_EQ(set_setting(off, 0, "cwpbn", 10).plan->tabs[0].cwprt_max_bin, 9);
}

// Several changes in order, each with its rules, as one edit.
TEST(PlanEdit, ChangesApplyInOrderWithTheirRules) {
    Plan typed = two_tabs();
    typed.tabs[0].cbi_burst_id = 7;
    typed.tabs[1].cbi_burst_id = 7;
    // A renumbering value, then the burst ID typed by hand: the typed ID stays.
    const PlanEdit e =
        set_settings(typed, {{0, "cwpbn", 12}, {0, "cwpbs_m", 1.234}, {1, "cbi_burst_id", 9}});
    ASSERT_TRUE(e.plan) << e.error;
    EXPECT_EQ(e.plan->tabs[0].cwpbn, 12);
    EXPECT_EQ(e.plan->tabs[0].cwpbs_m, 1.23);
    EXPECT_EQ(e.plan->tabs[0].cbi_burst_id, 1);
    EXPECT_EQ(e.plan->tabs[1].cbi_burst_id, 9);
    EXPECT_NE(e.notice.find("Bin Size (m) in [2] - 1200 kHz"), std::string::npos) << e.notice;

    // Values a tab already holds renumber nothing.
    const PlanEdit same = set_settings(typed, {{0, "cwpbn", 30}, {0, "cwpon", true}});
    ASSERT_TRUE(same.plan);
    EXPECT_EQ(*same.plan, typed);

    // One value refused refuses them all.
    const PlanEdit refused =
        set_settings(typed, {{0, "cwpbn", 12}, {0, "cwpbb", 3}, {1, "cwpp", 4}});
    EXPECT_FALSE(refused.plan);
    EXPECT_EQ(refused.error.rfind("Pulse Type in [2] - 1200 kHz", 0), 0u) << refused.error;
}

// A single value is read alone, a run of values through the plan file's whole document: both
// must give the same plan, notice and error for every setting, whatever the plan around it.
TEST(PlanEdit, OneValueReadsAsTheWholeFileReadsIt) {
    std::mt19937 rng(2712);
    int compared = 0;
    for (int i = 0; i < 12; ++i) {
        const Plan plan = random_plan(rng);
        for (const Setting& s : settings_catalogue()) {
            // The settings with a rule of their own are set one at a time in either case.
            const std::string key = s.key;
            if (key == "cbi" || key == "cwprt_mode" || key == "cbi_burst_id") continue;
            if (s.in_tab && plan.tabs.empty()) continue;
            const std::optional<std::size_t> tab =
                s.in_tab ? std::optional<std::size_t>(rng() % plan.tabs.size()) : std::nullopt;
            std::vector<SettingValue> values = {true, "x", SettingValue(), 1.5, -1, 7};
            const double lo = s.limits.minimum;
            const double hi = s.limits.maximum;
            for (const double v : {lo - 1, hi + 1, (lo + hi) / 2, lo + 0.123456}) {
                values.push_back(v);
            }
            for (const SettingChoice& c : s.choices) {
                values.push_back(c.text ? SettingValue(c.text) : SettingValue(c.number));
            }
            for (std::size_t k = 0; k < values.size(); ++k) {
                const SettingValue& v = values[k];
                const PlanEdit alone = set_settings(plan, {{tab, s.key, v}});
                // The same value twice makes a run, read through the document.
                const PlanEdit run = set_settings(plan, {{tab, s.key, v}, {tab, s.key, v}});
                const std::string at = std::string(s.key) + " value " + std::to_string(k);
                ASSERT_EQ(alone.plan.has_value(), run.plan.has_value()) << at << alone.error;
                if (alone.plan) {
                    EXPECT_EQ(*alone.plan, *run.plan) << at;
                }
                EXPECT_EQ(alone.error, run.error) << at;
                EXPECT_EQ(alone.notice, run.notice) << at;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

// On random plans and random numbers of bins and range-tracking bins, set as a user sets
// them: the command file names a range-tracking bin past the last bin only where the tab's
// warnings say so, and a change of the number of bins alone never leads there.
TEST(PlanEdit, TheCommandFileNamesNoMissingBinUnwarned) {
    std::mt19937 rng(606);
    int warned = 0;
    for (int i = 0; i < 150; ++i) {
        Plan plan = random_plan(rng);
        if (plan.tabs.empty()) continue;
        const std::size_t t = rng() % plan.tabs.size();
        plan = *set_setting(plan, t, "cwprt_mode", 1).plan;
        const bool bins_only = rng() % 2 == 0;
        // A number of bins other than the tab's: a change, which its rule follows.
        int bins = 1 + static_cast<int>(rng() % 120);
        if (bins == plan.tabs[t].cwpbn) bins = bins % 120 + 1;
        plan = *set_setting(plan, t, "cwpbn", bins).plan;
        if (!bins_only) {
            plan = *set_setting(plan, t, "cwprt_max_bin", static_cast<long long>(rng() % 100)).plan;
        }
        const TabPlan& tab = plan.tabs[t];
        std::string cwprt;
        for (const AdcpCmd& c : tab_commands(tab)) {
            if (c.cmd == "CWPRT") cwprt = c.value;
        }
        const std::string warnings =
            tab_texts(plan.panel, tab, predict_tab(plan.panel, 1, tab)).warnings;
        const bool says = warnings.find("*RANGE TRACKING NAMES BIN") != std::string::npos;
        int min_bin = -1;
        int max_bin = -1;
        const bool by_bins = std::sscanf(cwprt.c_str(), "1, %d, %d", &min_bin, &max_bin) == 2;
        const bool past = by_bins && std::max(min_bin, max_bin) > tab.cwpbn - 1;
        EXPECT_EQ(past, says) << i << ": CWPRT " << cwprt << " with " << tab.cwpbn << " bins";
        if (bins_only) {
            EXPECT_FALSE(past) << i << ": CWPRT " << cwprt << " with " << tab.cwpbn;
        }
        warned += says;
    }
    EXPECT_GT(warned, 0) << "some typed bins lie past the last";
}

// Adding, cloning and closing a tab are named as undo names them, after the tab's caption (and
// its position where captions repeat); a code or tab that does not exist changes nothing.
TEST(PlanEdit, TabEditsAreNamedAfterTheirTab) {
    Plan one = start_plan("");
    add_tab(one, "4");
    Plan two = one;
    add_tab(two, "4");
    const struct {
        const char* what;
        NamedEdit edit;
        const char* name;
        std::size_t tabs;  // after the edit
        const char* error;
    } rows[] = {
        {"add to none", add_tab_edit(start_plan(""), "3"), "Add [3] - 600 kHz", 1, ""},
        {"add a second of a code", add_tab_edit(one, "4"), "Add tab 2, [4] - 300 kHz", 2, ""},
        {"add an unknown code", add_tab_edit(one, "Z"), "", 0, "Unknown subsystem code Z."},
        {"clone", clone_tab_edit(one, 0), "Clone [4] - 300 kHz", 2, ""},
        {"clone one of two alike", clone_tab_edit(two, 1), "Clone tab 2, [4] - 300 kHz", 3, ""},
        {"clone past the last", clone_tab_edit(one, 1), "", 0, "No such tab."},
        {"close: named before it goes", close_tab_edit(two, 0), "Close tab 1, [4] - 300 kHz", 1,
         ""},
        {"close past the last", close_tab_edit(start_plan(""), 0), "", 0, "No such tab."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.edit.name, r.name);
        EXPECT_EQ(r.edit.error, r.error);
        ASSERT_EQ(r.edit.plan.has_value(), *r.error == '\0');
        if (r.edit.plan) {
            EXPECT_EQ(r.edit.plan->tabs.size(), r.tabs);
        }
    }
}
