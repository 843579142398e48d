#pragma once

#include <string>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Report/Report.h"

namespace kelpra {

// The printed report of `plan` with the figures and texts of its evaluation, as the window
// shows them: `plan_file` is the plan's file name (empty when it has none) and `date` the
// local date and time of printing.
Report report_of_plan(const Plan& plan, const PlanEvaluation& evaluation,
                      const std::string& plan_file, const std::string& date);

}  // namespace kelpra
