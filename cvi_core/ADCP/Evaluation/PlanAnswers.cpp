/*
 * Turns the tabs' predicted energy and data into the answers about a deployment: whether it lasts,
 * until when, and what it falls short of. plan_answers first gathers the sums, the panel's packs
 * and card and the battery model's constants into one set of inputs, has the endurance worked out
 * from them, and then words the verdict, dates, reserve and shortfalls from both. The reason a
 * plan records nothing is found separately by plan_idle and passed in by the caller. The cautions,
 * the expected conditions and the wrap flag keep their defaults here, for the caller to set.
 */
#include "ADCP/Evaluation/PlanAnswers.h"

#include <cmath>

#include "ADCP/Evaluation/PlanParams.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/DeploymentDates.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Power.h"

namespace kelpra {

namespace {

// A plan that records nothing has no day on which its batteries or card matter.
std::string dates_text(const std::string& start, double duration_days, const Endurance& e) {
    // Without a recovery time the whole sentence is dropped, so the battery and card dates never
    // stand alone. Further down each of those two is left out by itself when local_time_after
    // gives no time for it.
    const auto recovery = local_time_after(start, duration_days);
    if (!recovery) return {};
    std::string text = "Recovery on " + *recovery;
    if (!e.records) return text + ".";
    if (const auto out = local_time_after(start, e.battery_days)) {
        text += ", batteries out on " + *out;
    }
    if (const auto full = local_time_after(start, e.card_days)) text += ", card full on " + *full;
    return text + ".";
}

// "Each 440 Wh pack counts as 374.0 Wh (derated to 85 %), less 8.8 Wh a year of
// self-discharge."
std::string derating_text(const EnduranceInputs& in) {
    return "Each " + std::to_string(std::lround(in.battery_capacity_wh)) + " Wh pack counts as " +
           number_text(in.battery_capacity_wh * in.battery_derate, 1) + " Wh (derated to " +
           number_text(in.battery_derate * 100, 1) + " %), less " +
           number_text(in.self_discharge_wh_per_year, 1) + " Wh a year of self-discharge.";
}

// "the energy drawn over the packs fitted, each 440 Wh derated to 85 %, without
// self-discharge; ...": what the panel's battery bar counts, and what the days count instead.
std::string battery_bar_text(const EnduranceInputs& in) {
    // The percentage here is the constant kBatteryUsageDerate, not the battery model's derate that
    // derating_text shows, so the two sentences can give different figures for the same pack.
    return "the energy drawn over the packs fitted, each " +
           std::to_string(std::lround(in.battery_capacity_wh)) + " Wh derated to " +
           number_text(kBatteryUsageDerate * 100, 1) +
           " %, without self-discharge; the battery days and the reserve count the battery "
           "model's derating and self-discharge.";
}

std::string idle_text(EnduranceInputs::Idle idle) {
    // There is no default case, so a compiler can warn when a new Idle value has no sentence. No
    // leaves the switch and gets the empty text.
    switch (idle) {
        case EnduranceInputs::Idle::EnsembleInterval:
            return "Nothing is recorded with an ensemble interval of 0 s: the totals are what "
                   "these settings draw and record, not what a deployment needs.";
        case EnduranceInputs::Idle::BurstInterval:
            return "Nothing is recorded with a burst interval of 0 s: the totals are what these "
                   "settings draw and record, not what a deployment needs.";
        case EnduranceInputs::Idle::No:
            break;
    }
    return {};
}

// "The 3 subsystems take turns: each records 60.0 of the 180 days."
std::string turns_text(int duration_days, std::size_t tab_count, double share_days) {
    if (tab_count < 2) return {};
    return "The " + std::to_string(tab_count) + " subsystems take turns: each records " +
           number_text(share_days, 1) + " of the " + std::to_string(duration_days) +
           (duration_days == 1 ? " day." : " days.");
}

}  // namespace

EnduranceInputs::Idle plan_idle(const Plan& plan) {
    using Idle = EnduranceInputs::Idle;
    // Returning here also keeps front() below from being called on an empty list.
    if (plan.tabs.empty()) return Idle::No;
    // All tabs ping in one mode.
    if (!plan.tabs.front().cbi) return plan.panel.cei_s == 0 ? Idle::EnsembleInterval : Idle::No;
    // In burst pinging the panel's cei_s plays no part, and one tab with an interval of 0 s makes
    // the whole plan idle, even when the others have one.
    for (const TabPlan& tab : plan.tabs) {
        if (tab.cbi_burst_interval_s == 0) return Idle::BurstInterval;
    }
    return Idle::No;
}

PlanAnswers plan_answers(const PanelPlan& panel, const std::vector<TabResults>& tabs,
                         const BatteryModel& battery, EnduranceInputs::Idle idle) {
    PlanAnswers a;
    // A reference, not a copy: what is filled in here stays in the answers, where lag_fit_preview
    // reads the packs fitted.
    EnduranceInputs& in = a.inputs;
    in.duration_days = panel.deployment_duration_days;
    double data_bytes = 0;
    for (const TabResults& t : tabs) {
        in.energy_wh += t.power_wh;
        in.batteries_needed += t.num_batteries;
        data_bytes += t.data_bytes;
        // The terms are added position by position, so a.power_terms_wh keeps the order
        // power_terms_wh gives them; its elements start at zero.
        const auto terms = power_terms_wh(t.power_terms);
        for (std::size_t i = 0; i < terms.size(); ++i) a.power_terms_wh[i] += terms[i];
    }
    in.batteries_fitted = panel.num_batteries;
    in.battery_capacity_wh = panel.battery_capacity_wh;
    in.battery_derate = battery.derate;
    in.self_discharge_wh_per_year = battery.self_discharge_wh_per_year;
    // With recording off nothing counts against the card, although panel_totals still shows the
    // bytes the tabs would produce.
    in.data_bytes = panel.recording ? data_bytes : 0.0;
    const double card_gb = storage_gb_in_use(panel);
    // Binary units, as on the panel's data bar: 32 GB is 34359738368 bytes.
    in.card_bytes = card_gb * 1024 * 1024 * 1024;
    in.battery_reserve_pct = panel.battery_reserve_pct;
    in.idle = idle;

    // Every field of the inputs has to be set before this call, and the verdict, dates and reserve
    // texts below need its result.
    a.endurance = deployment_endurance(in);
    a.verdict = endurance_verdict(in, a.endurance);
    a.dates = dates_text(panel.deployment_start, in.duration_days, a.endurance);

    a.below_reserve = a.endurance.below_reserve;
    a.derating = derating_text(in);
    a.battery_bar = battery_bar_text(in);
    a.idle_note = idle_text(idle);
    a.reserve = reserve_text(in, a.endurance);
    a.share_days =
        deployment_share_days(panel.deployment_duration_days, static_cast<int>(tabs.size()));
    a.turns = turns_text(panel.deployment_duration_days, tabs.size(), a.share_days);
    // A plan that records nothing is mended by its interval, not by packs or a card.
    a.battery_warning = a.endurance.records && !a.endurance.batteries_fit;
    if (a.battery_warning) {
        // The packs that last the whole deployment, as the verdict counts them.
        const int more = a.endurance.packs_needed - in.batteries_fitted;
        a.battery_shortfall =
            a.endurance.packs_exact == kForever
                ? "No number of packs lasts: each loses its energy to self-discharge within the "
                  "deployment."
                : "Short of " + std::to_string(more) + (more == 1 ? " pack: " : " packs: ") +
                      number_text(a.endurance.packs_exact, 2) + " batteries needed, " +
                      std::to_string(in.batteries_fitted) + " fitted.";
    }
    a.card_warning = a.endurance.records && !a.endurance.card_fits;
    if (a.card_warning) {
        // No message list is passed, so wording these sizes adds no line to the evaluation's
        // messages, unlike the data usage in panel_totals.
        a.card_shortfall = "Short of " + bytes_2_human_readable(in.data_bytes - in.card_bytes) +
                           ": " + bytes_2_human_readable(in.data_bytes) + " recorded, " +
                           bytes_2_human_readable(in.card_bytes) + " card.";
    }
    return a;
}

}  // namespace kelpra
