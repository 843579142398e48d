#pragma once

#include <nlohmann/json.hpp>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"

// What the page draws and enables for a plan, from its evaluation, as JSON for the page's
// script.

// The water column of tab `only` (every tab when -1) as its profile diagram draws it; null for
// the others.
nlohmann::ordered_json profiles_of(const kelpra::Plan& plan, const kelpra::PlanEvaluation& e,
                                   int only);

// What the forms show disabled and offer, and how the verdict looks (see PlanView.h):
// {"disabled": panel keys, "tone", "command_file_refusal", "tabs": [{"disabled", "fit_bins",
// "fit_bins_tooltip"}]}, for tab `only` (every tab when -1) and null for the others.
nlohmann::ordered_json view_of(const kelpra::PlanEvaluation& e, int only);
