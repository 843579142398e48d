#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ADCP/Evaluation/PlanAnswers.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Endurance.h"
#include "ADCP/Predictor/Power.h"

using namespace kelpra;

namespace {

constexpr double kGiB = 1024.0 * 1024 * 1024;

// 30 days, two alkaline packs of 440 Wh derated to 374 Wh, no self-discharge, a 32 GB card.
EnduranceInputs base() {
    EnduranceInputs in;
    in.duration_days = 30;
    in.batteries_fitted = 2;
    in.battery_capacity_wh = 440;
    in.battery_derate = 0.85;
    in.self_discharge_wh_per_year = 0;
    in.card_bytes = 32 * kGiB;
    return in;
}

}  // namespace

TEST(Endurance, VerdictTable) {
    struct Row {
        const char* what;
        double energy_wh, data_bytes;
        int fitted;
        double duration_days;
        double battery_days, card_days;
        Limit first;
        std::string verdict;
    };
    const Row rows[] = {
        {"both fit", 374, 1 * kGiB, 2, 30, 60, 960, Limit::Batteries,
         "Batteries last 60.0 days, the card 960.0 days: the plan fits 30 days."},
        {"battery-limited", 1870, 1 * kGiB, 2, 30, 12, 960, Limit::Batteries,
         "Batteries run out after 12.0 of 30 days: 5 packs needed, 2 fitted."},
        {"card-limited", 374, 64 * kGiB, 2, 30, 60, 15, Limit::Card,
         "The card fills after 15.0 of 30 days: 64.0 GB needed, 32.0 GB fitted."},
        {"both short, the card first", 1870, 256 * kGiB, 2, 30, 12, 3.75, Limit::Card,
         "The card fills after 3.8 and batteries run out after 12.0 of 30 days: 256.0 GB "
         "needed, 32.0 GB fitted; 5 packs needed, 2 fitted."},
        {"both short, the batteries first", 1870, 64 * kGiB, 2, 30, 12, 15, Limit::Batteries,
         "Batteries run out after 12.0 and the card fills after 15.0 of 30 days: 5 packs "
         "needed, 2 fitted; 64.0 GB needed, 32.0 GB fitted."},
        {"0 batteries", 374, 1 * kGiB, 0, 30, 0, 960, Limit::Batteries,
         "Batteries run out after 0.0 of 30 days: 1 pack needed, 0 fitted."},
        {"0 energy", 0, 1 * kGiB, 2, 30, kForever, 960, Limit::Card,
         "No battery energy is drawn, the card 960.0 days: the plan fits 30 days."},
        {"0 data, one day", 12.4666, 0, 2, 1, 60, kForever, Limit::Batteries,
         "Batteries last 60.0 days, nothing is recorded: the plan fits 1 day."},
        {"nothing at all", 0, 0, 0, 30, kForever, kForever, Limit::None,
         "No battery energy is drawn, nothing is recorded: the plan fits 30 days."},
    };
    for (const auto& r : rows) {
        EnduranceInputs in = base();
        in.duration_days = r.duration_days;
        in.energy_wh = r.energy_wh;
        in.batteries_needed = r.energy_wh / 374;
        in.batteries_fitted = r.fitted;
        in.data_bytes = r.data_bytes;
        const Endurance e = deployment_endurance(in);
        if (r.battery_days == kForever) {
            EXPECT_EQ(e.battery_days, kForever) << r.what;
        } else {
            EXPECT_NEAR(e.battery_days, r.battery_days, 1e-3) << r.what;
        }
        if (r.card_days == kForever) {
            EXPECT_EQ(e.card_days, kForever) << r.what;
        } else {
            EXPECT_NEAR(e.card_days, r.card_days, 1e-9) << r.what;
        }
        EXPECT_EQ(e.first, r.first) << r.what;
        EXPECT_EQ(endurance_verdict(in, e), r.verdict) << r.what;
    }
}

TEST(Endurance, BatteryDaysMatchTheBatteryModel) {
    // The packs sit in the instrument for the whole deployment, so they self-discharge over
    // all of it whatever the tabs do: at the battery days the model's own count for all the
    // energy over all those days is exactly the packs fitted, and the plan fits exactly when
    // those days reach the duration.
    const double duration = 90;
    const PredictionParams tab{
        .CWPP = 20, .SystemFrequency = 576000, .CEI = 60, .DeploymentDuration = duration};
    const double energy = calculate_power(tab);
    ASSERT_GT(energy, 0);
    const auto batteries = [&](double days) {
        return calculate_number_batteries({.DeploymentDuration = days,
                                           .PowerUsage = energy * days / duration,
                                           .BatteryCapacity = 440});
    };
    for (int fitted : {0, 1, 2, 3, 5, 8}) {
        EnduranceInputs in;
        in.duration_days = duration;
        in.energy_wh = energy;
        in.batteries_needed = batteries(duration);
        in.batteries_fitted = fitted;
        in.battery_capacity_wh = 440;
        in.battery_derate = 0.85;             // the shipped model's derating
        in.self_discharge_wh_per_year = 8.8;  // and self-discharge
        const Endurance e = deployment_endurance(in);
        EXPECT_NEAR(batteries(e.battery_days), fitted, 1e-9 * (fitted + 1)) << fitted;
        EXPECT_EQ(e.batteries_fit, e.battery_days >= duration) << fitted;
        EXPECT_NEAR(e.packs_exact, in.batteries_needed, 1e-12) << fitted;
        EXPECT_EQ(e.packs_needed, static_cast<int>(std::ceil(in.batteries_needed))) << fitted;
    }
}

TEST(Endurance, PlanWithoutEnsembles) {
    // CEI 0: no ensembles and no data; the instrument still sleeps and leaks.
    const PredictionParams p{.CEI = 0, .DeploymentDuration = 30};
    EnduranceInputs in = base();
    in.energy_wh = calculate_power(p);
    in.batteries_needed =
        calculate_number_batteries({.DeploymentDuration = 30, .PowerUsage = in.energy_wh});
    in.data_bytes = calculate_storage_amount(p);
    ASSERT_GT(in.energy_wh, 0);
    ASSERT_EQ(in.data_bytes, 0);
    const Endurance e = deployment_endurance(in);
    EXPECT_TRUE(e.fits());
    EXPECT_EQ(e.card_days, kForever);
    EXPECT_GT(e.battery_days, 365);
    EXPECT_NE(endurance_verdict(in, e).find(", nothing is recorded: the plan fits 30 days."),
              std::string::npos);
}

TEST(Endurance, PacksAndBrokenModel) {
    EnduranceInputs in = base();
    in.energy_wh = 374 * 14.89;
    in.batteries_needed = 14.89;
    EXPECT_EQ(deployment_endurance(in).packs_needed, 15);
    in.batteries_needed = 2;
    in.energy_wh = 748;
    EXPECT_EQ(deployment_endurance(in).packs_needed, 2);
    EXPECT_TRUE(deployment_endurance(in).batteries_fit);  // exactly the packs fitted

    // A battery model with no usable energy (the model then counts 0 batteries) cannot
    // carry a plan that draws energy.
    in.battery_derate = 0;
    in.batteries_needed = 0;
    const Endurance e = deployment_endurance(in);
    EXPECT_EQ(e.battery_days, 0);
    EXPECT_FALSE(e.batteries_fit);
}

TEST(PlanAnswers, WarningsShortfallsAndTotalsPerTerm) {
    PanelPlan panel;  // 1 day, two 440 Wh packs, 32 GB, recording
    const BatteryModel model{.derate = 0.85, .self_discharge_wh_per_year = 0};
    PowerBreakdown terms;
    terms.receive_wh = 100;
    terms.sleep_wh = 1;
    terms.runs = 2;  // e.g. two bursts
    const TabResults tab{.power_wh = 202,
                         .num_batteries = 202 / 374.0,
                         .data_bytes = 1e9,
                         .power_terms = terms,
                         .ensemble = {}};

    PanelPlan with_start = panel;
    with_start.deployment_start = "2026-12-15T08:00";
    PlanAnswers a = plan_answers(with_start, {tab, tab}, model);
    EXPECT_FALSE(a.battery_warning);
    EXPECT_FALSE(a.card_warning);
    EXPECT_EQ(a.battery_shortfall, "");
    EXPECT_EQ(a.power_terms_wh[5], 400);  // receive, both tabs, both runs
    EXPECT_EQ(a.power_terms_wh[7], 4);    // sleep
    EXPECT_EQ(a.verdict.rfind("Batteries last 1.9 days, the card ", 0), 0u) << a.verdict;
    EXPECT_EQ(a.dates.rfind("Recovery on 20", 0), 0u) << a.dates;
    EXPECT_NE(a.dates.find(", batteries out on "), std::string::npos) << a.dates;

    // No packs: the warning, with the shortfall in words.
    panel.num_batteries = 0;
    a = plan_answers(panel, {tab, tab}, model);
    EXPECT_TRUE(a.battery_warning);
    EXPECT_EQ(a.battery_shortfall, "Short of 2 packs: 1.08 batteries needed, 0 fitted.");
    EXPECT_EQ(a.dates, "");  // no start, no dates

    // A card too small while recording; recording off puts nothing on the card.
    panel.num_batteries = 2;
    panel.storage_gb = 1;
    a = plan_answers(panel, {tab, tab}, model);
    EXPECT_TRUE(a.card_warning);
    EXPECT_EQ(a.card_shortfall, "Short of 883.3 MB: 1.9 GB recorded, 1.0 GB card.");
    panel.recording = false;
    a = plan_answers(panel, {tab, tab}, model);
    EXPECT_FALSE(a.card_warning);
    EXPECT_EQ(a.endurance.card_days, kForever);

    // A storage size of 0 counts as 32 GB, as on the panel.
    panel.recording = true;
    panel.storage_gb = 0;
    EXPECT_EQ(plan_answers(panel, {tab}, model).inputs.card_bytes, 32.0 * kGiB);
}

TEST(PlanAnswers, TheSameEnergySplitOverTabsKeepsTheBatteryDays) {
    // One tab drawing 365.05 Wh, or two, three or sixteen each drawing their share: the same
    // packs hold the same energy for the same days, self-discharging all the while.
    PanelPlan panel;
    panel.deployment_duration_days = 1000;
    panel.num_batteries = 4;
    const BatteryModel model{.derate = 0.85, .self_discharge_wh_per_year = 8.8};
    const auto tabs = [&](int n) {
        const double wh = 365.05 / n;
        return std::vector<TabResults>(
            n, TabResults{.power_wh = wh,
                          .num_batteries = wh / (374 - 8.8 * 1000.0 / n / 365),
                          .data_bytes = 0,
                          .power_terms = {},
                          .ensemble = {}});
    };
    const PlanAnswers one = plan_answers(panel, tabs(1), model);
    for (int n : {2, 3, 16}) {
        const PlanAnswers split = plan_answers(panel, tabs(n), model);
        EXPECT_NEAR(split.endurance.battery_days, one.endurance.battery_days, 1e-9) << n;
        EXPECT_EQ(split.verdict, one.verdict) << n;
        EXPECT_EQ(split.reserve, one.reserve) << n;
        // The panel's total still counts each tab over its share of the days.
        EXPECT_LT(split.inputs.batteries_needed, one.inputs.batteries_needed) << n;
    }
}
