#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanRules.h"
#include "random_plan.h"

using namespace kelpra;

namespace {

bool lasts(const Plan& plan) { return fit_check(plan, evaluate_plan(plan)).fits(); }

// A random plan of at most five tabs, with a water-profiling tab.
Plan random_small_plan(std::mt19937& rng) {
    for (;;) {
        Plan plan = random_plan(rng);
        if (plan.tabs.empty() || plan.tabs.size() > 5) continue;
        plan.tabs[0].cwpon = true;
        return plan;
    }
}

// A month with a 600 kHz tab pinging often: the packs run out at one ensemble a second.
Plan month_plan() {
    Plan plan;
    plan.panel.deployment_duration_days = 30;
    plan.tabs.push_back(default_tab_plan("3"));
    plan.tabs.push_back(default_tab_plan("4"));
    return plan;
}

}  // namespace

TEST(PlanFit, IntervalIsTheShortestThatLasts) {
    std::mt19937 rng(1215);
    int found = 0;
    for (int i = 0; i < 12; ++i) {
        const Plan plan = random_small_plan(rng);
        const PlanFit fit = fit_interval(plan);
        if (!fit.plan) {
            Plan longest = plan;
            longest.panel.cei_s = 99999.99;
            EXPECT_FALSE(lasts(longest)) << i << ": " << fit.refusal;
            EXPECT_TRUE(fit.refusal.starts_with(plan.tabs[0].cbi
                                                    ? "Nothing fits: in burst mode the burst "
                                                    : "Nothing fits: even with an ensemble every "))
                << fit.refusal;
            continue;
        }
        ++found;
        Plan expected = plan;
        expected.panel.cei_s = fit.plan->panel.cei_s;
        EXPECT_EQ(*fit.plan, expected) << i << ": only the interval moves";
        EXPECT_TRUE(lasts(*fit.plan)) << i;
        EXPECT_EQ(fit.evaluation->answers.verdict, evaluate_plan(*fit.plan).answers.verdict) << i;
        Plan shorter = *fit.plan;
        shorter.panel.cei_s =
            static_cast<double>(std::llround(shorter.panel.cei_s * 100) - 1) / 100;
        if (shorter.panel.cei_s > 0) {
            EXPECT_FALSE(lasts(shorter)) << i << ": " << shorter.panel.cei_s;
        }
        ASSERT_EQ(fit.changes.size(), 1u);
        EXPECT_EQ(fit.changes[0].key, "panel.cei_s");
        EXPECT_EQ(fit.changes[0].from, plan.panel.cei_s);
        EXPECT_EQ(fit.changes[0].to, fit.plan->panel.cei_s);
    }
    EXPECT_GT(found, 0) << "the seeds reach a plan that fits";
}

TEST(PlanFit, PingsAreTheMostThatLast) {
    std::mt19937 rng(20261215);
    int found = 0;
    for (int i = 0; i < 12; ++i) {
        const Plan plan = random_small_plan(rng);
        const PlanFit fit = fit_pings(plan);
        if (!fit.plan) {
            EXPECT_TRUE(fit.refusal.starts_with("Nothing fits: even with 1 ping per ensemble "))
                << fit.refusal;
            continue;
        }
        ++found;
        const int n = fit.plan->tabs[0].cwpp;
        EXPECT_TRUE(lasts(*fit.plan)) << i;
        Plan more = *fit.plan;
        for (std::size_t t = 0; t < plan.tabs.size(); ++t) {
            // Every water-profiling tab pings alike; the others keep their pings.
            EXPECT_EQ(fit.plan->tabs[t].cwpp, plan.tabs[t].cwpon ? n : plan.tabs[t].cwpp) << i;
            if (plan.tabs[t].cwpon) more.tabs[t].cwpp = n + 1;
        }
        if (n < 500) {
            EXPECT_FALSE(lasts(more)) << i << ": " << n + 1 << " pings";
        }
    }
    EXPECT_GT(found, 0) << "the seeds reach a plan that fits";
}

TEST(PlanFit, TheMonthPlan) {
    const Plan plan = month_plan();
    ASSERT_FALSE(lasts(plan));
    const PlanFit interval = fit_interval(plan);
    ASSERT_TRUE(interval.plan) << interval.refusal;
    EXPECT_GT(interval.plan->panel.cei_s, 1.0);
    EXPECT_FALSE(interval.evaluation->answers.below_reserve);
    EXPECT_TRUE(interval.evaluation->answers.endurance.fits());

    // More pings always cost energy: at one ensemble a second not even one ping lasts.
    const PlanFit pings = fit_pings(plan);
    EXPECT_FALSE(pings.plan);
    EXPECT_EQ(pings.refusal,
              "Nothing fits: even with 1 ping per ensemble the batteries do not last with 10 % "
              "in reserve.");
}

TEST(PlanFit, RefusalsSayWhy) {
    Plan none;
    EXPECT_EQ(fit_interval(none).refusal, "Nothing to fit: the plan has no subsystem.");
    Plan silent = month_plan();
    for (TabPlan& t : silent.tabs) t.cwpon = false;
    EXPECT_EQ(fit_pings(silent).refusal, "Nothing to fit: no subsystem profiles the water.");

    Plan no_packs = month_plan();
    no_packs.panel.num_batteries = 0;
    no_packs.panel.battery_reserve_pct = 0;
    EXPECT_EQ(fit_interval(no_packs).refusal,
              "Nothing fits: even with an ensemble every 99999.99 s the batteries do not last.");

    // The pings change no data: a full card stays full.
    Plan full = month_plan();
    full.panel.num_batteries = 99;
    full.panel.battery_capacity_wh = 2100;
    full.panel.storage_gb = 1;
    EXPECT_EQ(fit_pings(full).refusal,
              "Nothing fits: even with 1 ping per ensemble the card fills.");
}

// In burst mode the refusal names the burst interval, which drives the energy there, and
// not the longest ensemble interval.
TEST(PlanFit, InBurstModeTheRefusalNamesTheBurstInterval) {
    Plan plan = month_plan();
    plan.panel.num_batteries = 0;
    plan.panel.battery_reserve_pct = 0;
    for (TabPlan& t : plan.tabs) t.cbi = true;
    EXPECT_EQ(fit_interval(plan).refusal,
              "Nothing fits: in burst mode the burst interval drives the energy, and with a burst "
              "every 3600.0 s the batteries do not last. Lengthen the Burst Interval or record "
              "fewer ensembles per burst.");
    plan.tabs[1].cbi_burst_interval_s = 7200;
    EXPECT_NE(fit_interval(plan).refusal.find("with the tabs' burst intervals the batteries"),
              std::string::npos);
}

// Only settings whose value moves are listed: a tab already at the answer is left out.
TEST(PlanFit, ChangesListOnlyValuesThatMove) {
    Plan plan = month_plan();
    plan.panel.cei_s = 600;
    const PlanFit first = fit_pings(plan);
    ASSERT_TRUE(first.plan) << first.refusal;
    const int n = first.plan->tabs[0].cwpp;
    ASSERT_NE(n, plan.tabs[0].cwpp);
    plan.tabs[1].cwpp = n;
    const PlanFit fit = fit_pings(plan);
    ASSERT_TRUE(fit.plan) << fit.refusal;
    ASSERT_EQ(fit.changes.size(), 1u);
    EXPECT_EQ(fit.changes[0].key, "tabs[0].cwpp");
    EXPECT_TRUE(fit_pings(*fit.plan).changes.empty()) << "a plan at the answer changes nothing";
}

// The preview names what the search moves, then what decides whether the plan lasts (packs
// needed and fitted, card), then each tab's accuracy, so many tabs never push the packs and
// the card out of sight.
TEST(PlanFit, PreviewRowsBeforeAndAfter) {
    Plan plan = month_plan();
    plan.tabs[1].cwpon = false;
    const PlanEvaluation before = evaluate_plan(plan);
    const PlanFit interval = fit_interval(plan);
    ASSERT_TRUE(interval.plan);
    const auto rows = fit_preview(plan, before, interval, false);
    std::vector<std::string> names;
    for (const FitRow& r : rows) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ensemble interval", "Battery packs", "Card",
                                               "[3] - 600 kHz accuracy",
                                               "[4] - 300 kHz accuracy"}));
    EXPECT_EQ(rows[0].before, "1.0 s");
    EXPECT_EQ(rows[0].after, number_text(interval.plan->panel.cei_s) + " s");
    EXPECT_EQ(rows[1].before,
              "needed " + std::to_string(before.answers.endurance.packs_needed) + ", fitted " +
                  std::to_string(plan.panel.num_batteries));
    EXPECT_EQ(rows[1].after,
              "needed " + std::to_string(interval.evaluation->answers.endurance.packs_needed) +
                  ", fitted " + std::to_string(plan.panel.num_batteries));
    EXPECT_TRUE(rows[2].after.find(" of ") != std::string::npos) << rows[2].after;

    // By pings: after packs and card, a row of pings for the water-profiling tab only, no
    // interval.
    plan.panel.cei_s = 600;
    const PlanFit pings = fit_pings(plan);
    ASSERT_TRUE(pings.plan) << pings.refusal;
    const auto by_pings = fit_preview(plan, evaluate_plan(plan), pings, true);
    ASSERT_GE(by_pings.size(), 4u);
    EXPECT_EQ(by_pings[0].name, "Battery packs");
    EXPECT_EQ(by_pings[2].name, "[3] - 600 kHz pings");
    EXPECT_EQ(by_pings[2].after, std::to_string(pings.plan->tabs[0].cwpp));
    EXPECT_EQ(by_pings[3].name, "[3] - 600 kHz accuracy");
    EXPECT_TRUE(fit_preview(plan, before, PlanFit{}, true).empty());
}

// Apply sets the fit's changes through set_settings: the plan the fit found, with the burst
// IDs renumbered where pings moved, as typing them renumbers.
TEST(PlanFit, ApplyingTheChangesGivesTheFitsPlan) {
    std::mt19937 rng(1512);
    int applied = 0;
    for (int i = 0; i < 12; ++i) {
        Plan plan = random_small_plan(rng);
        apply_plan_rules(plan);
        for (const PlanFit& fit : {fit_interval(plan), fit_pings(plan)}) {
            if (!fit.plan) continue;
            ++applied;
            Plan expected = *fit.plan;
            const bool pings = !fit.changes.empty() && fit.changes[0].key != "panel.cei_s";
            if (pings) renumber_burst_ids(expected);
            const PlanEdit e = set_settings(plan, fit_setting_changes(fit));
            ASSERT_TRUE(e.plan) << i << ": " << e.error;
            EXPECT_EQ(*e.plan, expected) << i;
            EXPECT_EQ(e.notice, "") << i;
        }
    }
    EXPECT_GT(applied, 0);
}
