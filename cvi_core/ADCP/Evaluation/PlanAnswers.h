#pragma once

#include <array>
#include <string>
#include <vector>

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Predictor/Endurance.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/PowerBreakdown.h"

namespace kelpra {

// The deployment's answers: does the plan last, until when, and where the energy goes.
struct PlanAnswers {
    EnduranceInputs inputs;
    Endurance endurance;
    std::string verdict;  // endurance_verdict
    std::string dates;    // "Recovery on ..., batteries out on ..., card full on ..."; empty
                          // without a valid start; only the recovery when nothing is recorded
    bool battery_warning = false;   // the batteries do not last (never for a plan that records
                                    // nothing)
    bool below_reserve = false;     // lasts, but with less than the reserve left (caution colour)
    bool card_warning = false;      // more data recorded than the card holds (never for a plan
                                    // that records nothing)
    std::string battery_shortfall;  // tooltip text; empty when the packs suffice
    std::string card_shortfall;     // tooltip text; empty when the card suffices
    std::array<double, kPowerTerms> power_terms_wh{};  // all tabs, per term
    std::string derating;  // how the verdict counts a pack: derating and self-discharge
    // What the panel's battery bar counts ("the energy drawn over the packs fitted, each
    // 440 Wh derated to 85 %, without self-discharge; ..."), beside the battery days and the
    // reserve, which count each pack as `derating` says.
    std::string battery_bar;
    // For a plan that records nothing (see plan_idle): what its totals are; empty otherwise.
    std::string idle_note;
    std::string reserve;  // "Battery reserve 15 %: 15.2 % left, 32.3 days"
    // With two or more tabs: "The 3 subsystems take turns: each records 60.0 of the 180
    // days."; empty otherwise.
    std::string turns;
    double share_days = 0;  // the days each tab records: the duration over the tab count
    // What the plan should heed though it lasts: velocities that would wrap, alkaline packs
    // in cold water. Set with the tabs' plans (plan_cautions); empty when there is none.
    std::vector<std::string> cautions;
    std::string conditions;       // the water expected, in a line; empty when none is set
    bool velocities_wrap = false;  // some tab's pings would see water beyond its maximum velocity
};

// What keeps `plan` from recording any ensemble: in standard pinging an ensemble interval of
// 0 s; in burst pinging a burst interval of 0 s in some tab. No when it records, or has no tab.
EnduranceInputs::Idle plan_idle(const Plan& plan);

// The answers for the tabs' results (in tab order) under the panel's settings (dates only
// with a valid deployment start) and the battery model's constants.
// Data counts against the card only while recording is on; a storage size of 0 counts as
// 32 GB, as on the panel.
// `idle` says what keeps the plan from recording (plan_idle); such a plan does not fit.
PlanAnswers plan_answers(const PanelPlan& panel, const std::vector<TabResults>& tabs,
                         const BatteryModel& battery,
                         EnduranceInputs::Idle idle = EnduranceInputs::Idle::No);

}  // namespace kelpra
