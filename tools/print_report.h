#pragma once

#include <string>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"

// Writes the printed report of `plan` (read from `plan_file`) as a PDF at `pdf_path`, as the
// window's File > Export Report... does, without a window: the toolkit runs on its offscreen
// platform for the fonts and the PDF writer. Returns an empty text, or why nothing was
// written. `evaluation` is evaluate_plan(plan); `argv0` is the program's name, for the toolkit.
std::string print_report(const kelpra::Plan& plan, const kelpra::PlanEvaluation& evaluation,
                         const std::string& plan_file, const std::string& pdf_path, char* argv0);
