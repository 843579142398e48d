// What the forms show disabled, offer and colour, decided once in the evaluation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"
#include "view_cases.h"

using namespace kelpra;

namespace {

TEST(PlanView, TheTableOfCasesEveryFrontEndShows) {
    for (const ViewCase& c : view_cases()) {
        SCOPED_TRACE(c.name);
        const Plan plan = view_case_plan(c);
        const PlanEvaluation e = evaluate_plan(plan);
        EXPECT_EQ(e.view.disabled, c.panel_disabled);
        EXPECT_STREQ(verdict_tone_name(e.view.tone), c.tone.c_str());
        EXPECT_EQ(e.view.command_file_refusal.empty(), c.saves);
        if (plan.tabs.empty()) continue;
        EXPECT_EQ(e.tabs[0].view.disabled, c.tab_disabled);
        EXPECT_EQ(e.tabs[0].view.fit_bins, c.fit_bins);
    }
}

// The enable rules of one key, asked one at a time, agree with the evaluation's lists.
TEST(PlanView, EachKeyAskedAloneAgreesWithTheLists) {
    for (const ViewCase& c : view_cases()) {
        SCOPED_TRACE(c.name);
        const Plan plan = view_case_plan(c);
        const PlanEvaluation e = evaluate_plan(plan);
        for (const Setting& s : settings_catalogue()) {
            const auto& disabled =
                s.in_tab ? (plan.tabs.empty() ? c.tab_disabled : e.tabs[0].view.disabled)
                         : e.view.disabled;
            if (s.in_tab && plan.tabs.empty()) continue;
            const bool listed =
                std::find(disabled.begin(), disabled.end(), s.key) != disabled.end();
            const bool enabled = s.in_tab ? tab_setting_enabled(plan.panel, plan.tabs[0], s.key)
                                          : panel_setting_enabled(plan.panel, s.key);
            EXPECT_EQ(enabled, !listed) << s.key;
        }
    }
}

// An output of the instrument's own format is off under PD0 whatever the tab's switches; a
// switch's input applies by the switch alone, whatever the format.
TEST(PlanView, AppliesIsTheTabsOwnSwitchesEnabledAddsTheFormat) {
    PanelPlan pd0;
    pd0.data_format = "PD0";
    TabPlan off;
    off.cwpon = false;
    const struct {
        const char* key;
        bool applies;
        bool enabled_under_pd0;
    } rows[] = {
        {"cwpbs_m", false, false},                     // water profile off
        {"output_flags.wp_engineering", true, false},  // own format only
        {"output_flags.beam_vel", true, true},         // every format
        {"cbton", true, true},                         // a switch is never governed
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(tab_setting_applies(off, r.key), r.applies);
        EXPECT_EQ(tab_setting_enabled(pd0, off, r.key), r.enabled_under_pd0);
    }
}

TEST(PlanView, NextFullHourRollsOverDaysMonthsAndYears) {
    const struct {
        int year, month, day, hour;
        const char* expected;
        const char* guards;
    } rows[] = {
        {2026, 12, 15, 7, "2026-12-15T08:00", "an hour of the day"},
        {2026, 12, 15, 23, "2026-12-16T00:00", "midnight: the next day"},
        {2026, 4, 30, 23, "2026-05-01T00:00", "a month of 30 days"},
        {2026, 12, 31, 23, "2027-01-01T00:00", "the year's last hour"},
        {2028, 2, 28, 23, "2028-02-29T00:00", "a leap year's February"},
        {2027, 2, 28, 23, "2027-03-01T00:00", "a common year's February"},
        {2100, 2, 28, 23, "2100-03-01T00:00", "a century that is no leap year"},
        {2000, 2, 28, 23, "2000-02-29T00:00", "a fourth century that is"},
        {2040, 1, 19, 5, "2040-01-19T06:00", "past 32-bit time"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(next_full_hour(r.year, r.month, r.day, r.hour), r.expected) << r.guards;
    }
}

TEST(PlanView, TheVerdictsToneFollowsWhatTheBatteriesLast) {
    PlanAnswers a;
    EXPECT_EQ(verdict_tone(a), VerdictTone::Good);
    a.below_reserve = true;
    EXPECT_EQ(verdict_tone(a), VerdictTone::Caution);
    // Short wins over the reserve, whatever runs out.
    for (bool Endurance::*lasts :
         {&Endurance::batteries_fit, &Endurance::card_fits, &Endurance::records}) {
        PlanAnswers b = a;
        b.endurance.*lasts = false;
        EXPECT_EQ(verdict_tone(b), VerdictTone::Short);
    }
}

TEST(PlanView, TheIntervalOfferStandsWhileTheIntervalIsShorter) {
    PanelPlan panel;
    const struct {
        double cei_s, needed_s;
        bool stands;
    } rows[] = {{1.0, 60.0, true}, {60.0, 60.0, false}, {120.0, 60.0, false}};
    for (const auto& r : rows) {
        panel.cei_s = r.cei_s;
        EXPECT_EQ(interval_offer_stands(panel, r.needed_s), r.stands) << r.cei_s;
    }
}

// The speed of sound is said to be extrapolated only while it is computed, from water the
// equation was not fitted on.
TEST(PlanView, SoundSpeedExtrapolatedOnlyWhenComputedOutsideTheFittedRange) {
    const struct {
        bool calculated;
        int temperature_c;
        bool extrapolated;
    } rows[] = {{false, 10, false}, {true, 10, false}, {true, -3, true}, {false, -3, false}};
    for (const auto& r : rows) {
        Plan plan = start_plan("");
        plan.panel.sound_speed_calculated = r.calculated;
        plan.panel.temperature_c = r.temperature_c;
        EXPECT_EQ(evaluate_plan(plan).view.sound_speed_extrapolated, r.extrapolated)
            << r.calculated << " " << r.temperature_c;
    }
}

}  // namespace
