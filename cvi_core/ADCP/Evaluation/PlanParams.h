#pragma once

#include "ADCP/Plan/Plan.h"
#include "ADCP/Predictor/PredictionParams.h"

namespace kelpra {

// The prediction inputs of one tab and the share of them each calculator is given.

// Transducer diameter in m of a beam-diameter list item in inches: the 3- and 2-inch
// transducers are 0.075 and 0.05 m, the smaller ones pass their own size (inches x 0.0254).
double beam_diameter_m(double inches);

// Days of the deployment a tab predicts for: the duration split evenly over `tab_count` tabs,
// the whole duration when no tab is counted (a tab being built is not yet counted).
double deployment_share_days(int duration_days, int tab_count);

// Every input of a tab's calculators, from the panel, the number of tabs counted in the
// share and the tab. CBI is always set: the burst calculators are chosen by the tab's switch.
PredictionParams tab_prediction_params(const PanelPlan& panel, int tab_count, const TabPlan& tab);

// Only the members each calculator takes, copied from `all`; the rest come from the defaults
// file. The gaps are deliberate (the accuracy and velocity models work with the file's water
// properties, the range model with its bottom-track mode).
PredictionParams power_params(const PredictionParams& all);
PredictionParams burst_power_params(const PredictionParams& all);
PredictionParams batteries_params(const PredictionParams& all);
PredictionParams range_params(const PredictionParams& all);
PredictionParams max_velocity_params(const PredictionParams& all);
PredictionParams std_params(const PredictionParams& all);
PredictionParams ensemble_size_params(const PredictionParams& all);
PredictionParams storage_params(const PredictionParams& all);
PredictionParams burst_storage_params(const PredictionParams& all);

}  // namespace kelpra
