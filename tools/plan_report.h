#pragma once

#include <string>

#include "ADCP/Plan.h"
#include "ADCP/PlanEval.h"

// Everything the window shows for `plan`, as JSON text with a final line break: per tab its
// code, label, predictions, result texts, summary, warnings and command lines; the panel's
// totals, bars and labels; the command file text. Keys in a fixed order.
// `evaluation` is evaluate_plan(plan).
std::string plan_report_json(const Plan& plan, const PlanEvaluation& evaluation);
