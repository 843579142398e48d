#pragma once

#include <vector>

#include "ADCP/Evaluation/PlanFit.h"

namespace kelpra {

// The water-profile lag that keeps each tab's velocities from wrapping in the water it will
// meet. The longest lag measures with the smallest standard deviation but the smallest
// maximum velocity; the fit takes, in each tab whose pings would see water faster than its
// maximum velocity, the longest lag in the lag box's steps of 1 mm whose maximum velocity
// still exceeds that water (the next step longer does not). Tabs without the fault keep
// their lag. Refused when no tab has the fault, or when no lag mends one of them (the
// refusal says what would).
PlanFit fit_lag(const Plan& plan, const PredictorDefaults& defaults);
PlanFit fit_lag(const Plan& plan);  // reads the defaults file once

// The preview of a lag fit of `from` (evaluated as `before`): the battery packs needed and
// fitted, then for each tab whose lag moves its lag, maximum velocity and accuracy.
std::vector<FitRow> lag_fit_preview(const Plan& from, const PlanEvaluation& before,
                                    const PlanFit& fit);

}  // namespace kelpra
