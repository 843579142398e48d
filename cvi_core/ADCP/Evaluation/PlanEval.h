#pragma once

#include <string>
#include <vector>

#include "ADCP/Evaluation/ExpectedWater.h"
#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Evaluation/PlanAnswers.h"
#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// Everything the window shows for a plan, computed by the functions the window uses.

struct TabEvaluation {
    TabResults results;
    TabTexts texts;
    std::vector<AdcpCmd> commands;  // in command file order, without the tab index
    WaterColumn water;              // boundary, clean range and the bins beyond them
    ExpectedWater expected;         // the current, waves and obstacle the pings meet
    TabView view;                   // the settings shown disabled, the offers
};

struct PlanEvaluation {
    std::vector<TabEvaluation> tabs;  // in tab order
    PanelTotals totals;
    PlanAnswers answers;       // endurance, verdict, dates, energy by term
    std::string command_file;  // as command_file_text
    PanelView view;            // the settings shown disabled, the tone, what can be saved
    // The calculators' messages in the order they arose, and whether a figure fell back to
    // its neutral value because the defaults file could not be read or lacked a key.
    PredictorMessages messages;
};

// Evaluates every tab with all tabs counted in the deployment share, the panel's totals and
// the command file, with the defaults file read and parsed once.
PlanEvaluation evaluate_plan(const Plan& plan);
// The same with defaults parsed before: a search that evaluates many plans parses once.
PlanEvaluation evaluate_plan(const Plan& plan, const PredictorDefaults& defaults);

// A plan evaluated before, with the defaults it was evaluated with.
struct EvaluatedPlan {
    const Plan& plan;
    const PredictorDefaults& defaults;
    const PlanEvaluation& evaluation;
};

// evaluate_plan(plan, defaults), figure for figure, with the evaluation of each tab taken from
// `before` where nothing it depends on has changed: the same parsed defaults, panel and number
// of tabs, and the same tab in the same place. A plan edited in one tab is then evaluated in
// that tab only. Nothing is taken from an evaluation that had messages.
PlanEvaluation evaluate_plan(const Plan& plan, const PredictorDefaults& defaults,
                             const EvaluatedPlan& before);

}  // namespace kelpra
