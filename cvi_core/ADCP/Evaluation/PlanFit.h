#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanEdit.h"

namespace kelpra {

// Settings that make a plan last its deployment, found with the evaluation the window shows.
//
// A plan lasts when it records, its batteries last the duration with the reserve left, its
// data fits on the card and, in every water-profiling tab, the pings of an ensemble fit inside the
// ensemble interval (no averaging warning).

// What a plan's evaluation says about lasting.
struct FitCheck {
    bool batteries = true;  // the packs last with the reserve left
    bool card = true;       // the data fits on the card
    bool pings = true;      // every water-profiling tab's pings fit inside the interval
    bool records = true;    // some ensemble is recorded (an interval of 0 s records none)

    bool fits() const { return batteries && card && pings && records; }
};

// The check of a plan's evaluation.
FitCheck fit_check(const Plan& plan, const PlanEvaluation& evaluation);

// One setting the search moved.
struct FitChange {
    std::string key;  // plan file path of the setting: "panel.cei_s", "tabs[0].cwpp"
    double from = 0;
    double to = 0;
};

struct PlanFit {
    std::optional<Plan> plan;  // the plan that lasts; absent when nothing in range does
    std::optional<PlanEvaluation> evaluation;  // of `plan`
    std::vector<FitChange> changes;            // what moved, in plan order
    std::string refusal;                       // why nothing fits; empty when `plan` is set
};

// One line of a fit's preview: what moves, as it is now, as it would be.
struct FitRow {
    std::string name;
    std::string before;
    std::string after;
};

// The preview of `fit`, found for `from` (evaluated as `before`) by pings when `pings`, else
// by interval: the interval (interval search), the battery packs needed and fitted ("needed
// 8, fitted 2"), the data of the card's size, then for each tab its pings (pings search, the
// water-profiling tabs) and its accuracy. Empty when nothing fits.
std::vector<FitRow> fit_preview(const Plan& from, const PlanEvaluation& before, const PlanFit& fit,
                                bool pings);
// The fit's changes as set_settings takes them, to apply the fit to the plan it searched.
std::vector<SettingChange> fit_setting_changes(const PlanFit& fit);

// The shortest ensemble interval, in the interval box's steps of 0.01 s from 0.01 s to its
// largest value, at which the plan lasts; the next step shorter does not. Every plan tried
// is evaluated with `defaults`, the defaults file parsed once.
PlanFit fit_interval(const Plan& plan, const PredictorDefaults& defaults);
PlanFit fit_interval(const Plan& plan);  // reads the defaults file once

// The largest number of pings per ensemble, the same in every water-profiling tab, from 1 to
// the box's largest value, at which the plan lasts; one ping more does not.
PlanFit fit_pings(const Plan& plan, const PredictorDefaults& defaults);
PlanFit fit_pings(const Plan& plan);  // reads the defaults file once

}  // namespace kelpra
