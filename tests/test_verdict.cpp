// The answers a planner trusts: a plan that records nothing never fits, one reserve rule
// behind the verdict and the figures shown, up-looking texts, and the days each tab records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/NumberText.h"
#include "ADCP/Report/ReportOfPlan.h"

using namespace kelpra;

namespace {

// A 30-day plan with one default tab. The panel settings not named here keep the defaults of Plan,
// so each test below sets only what it is about, and may overwrite the 30 days.
Plan one_tab(const std::string& code = "4") {
    Plan plan;
    plan.panel.deployment_duration_days = 30;
    plan.tabs.push_back(default_tab_plan(code));
    return plan;
}

}  // namespace

// Each row gives one pair of intervals and the verdict expected. The last two rows show which
// interval decides: with bursts on, a burst interval of 0 s stops recording, while an ensemble
// interval of 0 s does not.
TEST(Verdict, APlanThatRecordsNothingNeverFits) {
    struct Case {
        const char* what;
        double cei_s;
        bool burst;
        double burst_interval_s;
        const char* verdict;  // empty: the plan records
    };
    const Case cases[] = {
        {"an interval of 0 s", 0.0, false, 3600,
         "No ensemble is recorded with an ensemble interval of 0 s: set the interval."},
        {"the shortest interval records", 0.01, false, 3600, ""},
        {"bursts every 0 s", 1.0, true, 0.0,
         "No burst is recorded with a burst interval of 0 s: set the burst interval."},
        {"bursts with an interval of 0 s still record", 0.0, true, 3600, ""},
    };
    for (const Case& c : cases) {
        Plan plan = one_tab();
        plan.panel.cei_s = c.cei_s;
        plan.tabs[0].cbi = c.burst;
        plan.tabs[0].cbi_burst_interval_s = c.burst_interval_s;
        const PlanEvaluation e = evaluate_plan(plan);
        // An empty expected verdict marks a plan that records. Such a row checks only the flag,
        // since its verdict text is not pinned in the table.
        const bool idle = *c.verdict != '\0';
        EXPECT_EQ(e.answers.endurance.records, !idle) << c.what << ": " << e.answers.verdict;
        if (idle) {
            EXPECT_FALSE(e.answers.endurance.fits()) << c.what;
            EXPECT_EQ(e.answers.verdict, c.verdict) << c.what;
            // The report prints it in the warning colour; the command file is untouched.
            const Report r = report_of_plan(plan, e, "", "");
            EXPECT_EQ(r.verdict_tone, ReportTone::Warning) << c.what;
            EXPECT_EQ(r.verdict.at(0), c.verdict) << c.what;
        }
    }
    // The command file keeps the interval as set.
    Plan zero = one_tab();
    zero.panel.cei_s = 0;
    // The line break is part of the search, so the command must end right after the zero
    // hundredths.
    EXPECT_NE(evaluate_plan(zero).command_file.find("CEI 00:00:00.00\n"), std::string::npos);
    // Make it fit proposes the shortest interval that lasts, as for any plan: one hundredth
    // shorter does not.
    const PlanFit fit = fit_interval(zero);
    // Stops here when no plan was found, because the lines below dereference it; the refusal then
    // tells why.
    ASSERT_TRUE(fit.plan) << fit.refusal;
    EXPECT_GT(fit.plan->panel.cei_s, 0.0);
    Plan shorter = *fit.plan;
    // Steps down in whole hundredths: 2.30 s becomes 229 and then 2.29 s. Rounding before the
    // division removes the binary error of the product, so the result is the neighbouring
    // hundredth.
    shorter.panel.cei_s = std::round(shorter.panel.cei_s * 100 - 1) / 100;
    EXPECT_FALSE(fit_check(shorter, evaluate_plan(shorter)).fits());
}

// The plan keeps a reserve r exactly when its days are at most (1 - r) x the battery days the
// verdict shows; the caution, Make it fit and the reserve left agree on it. Swept across the
// edge (180 days, 15 % reserve, self-discharge counted) where counting by packs disagreed.
TEST(Verdict, OneReserveRuleByTheBatteryDaysShown) {
    Plan plan = one_tab("3");
    plan.panel.deployment_duration_days = 180;
    plan.panel.battery_reserve_pct = 15;
    plan.tabs[0].cwpp = 1;
    const PlanFit edge = fit_interval(plan);
    ASSERT_TRUE(edge.plan) << edge.refusal;
    // The edge as a count of hundredths of a second. It is rounded, not cut off, since 2.3 * 100
    // comes out just under 230 in binary and a plain cast would give 229.
    const long long k = std::llround(edge.plan->panel.cei_s * 100);
    int below = 0;
    // Counts in integers so that no error builds up over the 61 steps, from 0.30 s below the edge
    // to 0.30 s above it. The edge must lie above 0.30 s for every interval to stay positive.
    for (long long step = k - 30; step <= k + 30; ++step) {
        plan.panel.cei_s = static_cast<double>(step) / 100;
        const PlanEvaluation e = evaluate_plan(plan);
        const Endurance& en = e.answers.endurance;
        const std::string at = std::to_string(plan.panel.cei_s) + " s";
        ASSERT_TRUE(en.batteries_fit) << at;
        // The rule worked out independently of the code under test. With 15 % kept, 180 days need
        // 180 / 0.85, about 211.8 battery days: 211.7 days would fall short, as 0.85 of them is
        // 179.9.
        const bool keeps = 180 <= (1 - 0.15) * en.battery_days;
        EXPECT_EQ(e.answers.below_reserve, !keeps) << at;
        // The same rule seen from the other side: the share left, (battery days - 180) / battery
        // days, reaches 15 % at the same point, so the figure shown must not contradict the
        // caution.
        EXPECT_EQ(en.reserve_left_pct >= 15, keeps) << at << ": " << en.reserve_left_pct;
        EXPECT_EQ(fit_check(plan, e).batteries, keeps) << at;
        EXPECT_DOUBLE_EQ(en.reserve_left_days, en.battery_days - 180) << at;
        below += e.answers.below_reserve;
    }
    // Both outcomes must occur among the 61 steps; otherwise the sweep missed the edge and the
    // checks above proved little.
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 61);

    // What the report states.
    plan.panel.cei_s = edge.plan->panel.cei_s;
    // Evaluated again at the edge, because the loop left the plan 0.30 s beyond it.
    const PlanEvaluation e = evaluate_plan(plan);
    const Endurance& en = e.answers.endurance;
    EXPECT_EQ(e.answers.reserve, "Battery reserve 15 %: " + number_text(en.reserve_left_pct, 1) +
                                     " % left, " + number_text(en.reserve_left_days, 1) + " days");
    EXPECT_EQ(report_of_plan(plan, e, "", "").reserve, e.answers.reserve);
}

// First feeds reserve_text with figures filled in by hand, to reach exact rounding cases, then
// lets deployment_endurance work out the figures itself.
TEST(Verdict, ReserveTexts) {
    EnduranceInputs in;
    in.duration_days = 180;
    struct Case {
        const char* what;
        double battery_days;
        const char* text;
        double reserve = 15;
        // Handed to reserve_text as a given. It steers the rounding: 14.99 % would round to 15.0,
        // which reads as kept, so a plan below its reserve shows 14.9.
        bool below = false;  // as the verdict judges it
    };
    const Case cases[] = {
        {"the issue's figures", 212.3, "Battery reserve 15 %: 15.2 % left, 32.3 days"},
        {"exactly used up", 180, "Battery reserve 15 %: none left", 15, true},
        {"run out", 150, "Battery reserve 15 %: none left"},
        {"no energy drawn", kForever, "Battery reserve 15 %: no battery energy is drawn"},
        // Never rounded across the reserve: below it reads below, kept reads kept.
        {"14.95 % left of 15 %", 180 / 0.8505, "Battery reserve 15 %: 14.9 % left, 31.6 days", 15,
         true},
        {"14.99 % left of 15 %", 180 / 0.8501, "Battery reserve 15 %: 14.9 % left, 31.7 days", 15,
         true},
        {"15.04 % left of 15.05 %", 180 / 0.8496, "Battery reserve 15.05 %: 15.0 % left, 31.9 days",
         15.05, true},
        {"15.05 % left of 15.05 %, kept", 180 / 0.8495,
         "Battery reserve 15.05 %: 15.1 % left, 31.9 days", 15.05},
        {"15.0 % kept of 15 %", 180 / 0.85, "Battery reserve 15 %: 15.0 % left, 31.8 days"},
        {"0.04 % left of 0.05 %", 180 / 0.9996, "Battery reserve 0.05 %: 0.0 % left, 0.1 days",
         0.05, true},
        {"no reserve asked: the nearest", 180 / 0.8504,
         "Battery reserve 0 %: 15.0 % left, 31.7 days", 0},
    };
    for (const Case& c : cases) {
        in.battery_reserve_pct = c.reserve;
        Endurance e;
        e.battery_days = c.battery_days;
        e.below_reserve = c.below;
        // With no energy drawn there are no finite days to subtract from, so the two figures stay
        // at their defaults.
        if (c.battery_days != kForever) {
            // Held at zero: 150 battery days against 180 would otherwise give -30 days and -20 %.
            e.reserve_left_days = std::max(c.battery_days - 180, 0.0);
            e.reserve_left_pct = std::max((c.battery_days - 180) / c.battery_days * 100, 0.0);
        }
        EXPECT_EQ(reserve_text(in, e), c.text) << c.what;
    }
    // The last row of the table left a reserve of 0 % behind.
    in.battery_reserve_pct = 15;
    // Worked out by the endurance itself: batteries that run out leave nothing, not less.
    in.duration_days = 30;
    // Two batteries give 2 x 440 x 0.85 = 748 Wh. Drawing 1496 Wh in 30 days empties them after 15
    // days.
    in.energy_wh = 374 * 4;
    in.batteries_needed = 4;
    in.batteries_fitted = 2;
    in.battery_capacity_wh = 440;
    in.battery_derate = 0.85;
    const Endurance out = deployment_endurance(in);
    ASSERT_LT(out.battery_days, 30);
    EXPECT_EQ(out.reserve_left_days, 0.0);
    EXPECT_EQ(out.reserve_left_pct, 0.0);
    EXPECT_EQ(reserve_text(in, out), "Battery reserve 15 %: none left");
    // A quarter of the energy makes the same 748 Wh last 60 days, so 30 days, or 50 %, are left.
    in.energy_wh = 374;
    in.batteries_needed = 1;
    const Endurance half = deployment_endurance(in);
    EXPECT_DOUBLE_EQ(half.reserve_left_days, 30);
    EXPECT_DOUBLE_EQ(half.reserve_left_pct, 50);

    // Exactly the reserve left keeps it: 200 Wh of usable energy at 4 Wh a day last 50 days,
    // and 25 of them leave 50 %.
    const EnduranceInputs edge{.duration_days = 25,
                               .energy_wh = 100,
                               .batteries_fitted = 1,
                               .battery_capacity_wh = 400,
                               .battery_derate = 0.5,
                               .battery_reserve_pct = 50};
    const Endurance kept = deployment_endurance(edge);
    // Compared exactly, since the next check depends on sitting right on the boundary, where (1 -
    // 0.5) x 50 equals the 25 days.
    ASSERT_EQ(kept.battery_days, 50);
    EXPECT_FALSE(kept.below_reserve);
    EXPECT_EQ(reserve_text(edge, kept), "Battery reserve 50 %: 50.0 % left, 25.0 days");
    EXPECT_EQ(endurance_verdict(edge, kept),
              "Batteries last 50.0 days, nothing is recorded: the plan fits 25 days.");
}

TEST(Verdict, UpLookingTextsSayAboveTheAdcp) {
    Plan plan = one_tab();
    plan.panel.adcp_depth_m = 200;
    const std::string down = evaluate_plan(plan).tabs[0].texts.summary;
    // One search covers the end of one line and the start of the next, so it pins their order as
    // well as their wording.
    EXPECT_NE(down.find(" below the ADCP.\n-Measure the Water Profile to a depth of "),
              std::string::npos)
        << down;
    plan.panel.orientation = "up";
    const std::string up = evaluate_plan(plan).tabs[0].texts.summary;
    // Searches the whole summary, so a single phrase left over from the down-looking text fails
    // the test.
    EXPECT_EQ(up.find("below"), std::string::npos) << up;
    EXPECT_EQ(up.find("a depth of"), std::string::npos) << up;
    EXPECT_NE(up.find("-The first measurement will begin "), std::string::npos) << up;
    EXPECT_NE(up.find(" above the ADCP.\n-Measure the Water Profile to 30.5 m above the ADCP.\n"),
              std::string::npos)
        << up;
}

// The days are shared equally among the tabs, and a single tab gets no sentence about turns.
TEST(Verdict, SubsystemsTakeTurns) {
    struct Case {
        int days;
        std::vector<std::string> codes;
        const char* turns;
    };
    const Case cases[] = {
        {180, {"2"}, ""},
        {180, {"2", "3", "4"}, "The 3 subsystems take turns: each records 60.0 of the 180 days."},
        {180,
         {"2", "3", "4", "6", "7", "8", "A"},
         "The 7 subsystems take turns: each records 25.7 of the 180 days."},
        {1, {"2", "3"}, "The 2 subsystems take turns: each records 0.5 of the 1 day."},
    };
    for (const Case& c : cases) {
        Plan plan;
        plan.panel.deployment_duration_days = c.days;
        for (const std::string& code : c.codes) plan.tabs.push_back(default_tab_plan(code));
        const PlanEvaluation e = evaluate_plan(plan);
        EXPECT_EQ(e.answers.turns, c.turns);
        // The share itself is unrounded: 180 days over 7 tabs is 25.714..., and only the text
        // shows 25.7. Without the cast, dividing by the size would be integer division and give
        // 25.
        EXPECT_DOUBLE_EQ(e.answers.share_days, static_cast<double>(c.days) / c.codes.size());
        EXPECT_EQ(report_of_plan(plan, e, "", "").turns, c.turns);
    }
}
