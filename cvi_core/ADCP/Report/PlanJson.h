#pragma once

#include <optional>
#include <string>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// Everything the window shows for `plan`, as JSON text with a final line break: per tab its
// code, label, predictions, result texts, summary, warnings and command lines; the panel's
// totals, bars and labels; the command file text. Keys in a fixed order.
// `evaluation` is evaluate_plan(plan). For a front end that shows one tab at a time, the tabs
// other than `shown` (when given) have their code and label only.
std::string plan_report_json(const Plan& plan, const PlanEvaluation& evaluation,
                             std::optional<std::size_t> shown = std::nullopt);

// The plan that lasts its deployment by the shortest ensemble interval (`what` "interval") or
// the most pings per ensemble ("pings"), or with each tab's lag kept short enough for the
// water it will meet ("lag", see fit_lag), as JSON: "plan" in the plan file format, "answers"
// as plan_report_json gives them and "changes", each setting moved with its "key", "from"
// and "to". Absent, with the reason in `error`, when nothing in the boxes' ranges fits.
std::optional<std::string> plan_fit_json(const Plan& plan, const std::string& what,
                                         std::string& error);
// The same with the defaults file already parsed.
std::optional<std::string> plan_fit_json(const Plan& plan, const std::string& what,
                                         const PredictorDefaults& defaults, std::string& error);

}  // namespace kelpra
