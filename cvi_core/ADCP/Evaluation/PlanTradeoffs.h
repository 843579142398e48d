#pragma once

#include <utility>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// What the whole plan would need at other ensemble intervals: the batteries of all tabs and
// the days the card lasts, beside what is fitted and planned.

// The plan's figures at one ensemble interval.
struct PlanTradeoffPoint {
    double interval_s = 0.0;        // ensemble interval of the panel
    double batteries_needed = 0.0;  // all tabs' batteries added up, fractional
    double card_days = 0.0;         // until the card is full; kForever: nothing recorded
};

struct PlanTradeoff {
    std::vector<PlanTradeoffPoint> points;  // in increasing interval
    PlanTradeoffPoint current;              // at the plan's own interval
    int packs_fitted = 0;                   // battery packs in the instrument
    int duration_days = 0;                  // the deployment duration
};

// The plan's figures with the panel's ensemble interval set to each of `intervals_s`, and at
// its own interval, computed as the window's verdict computes them. Points whose battery
// figure is not finite are left out. A plan without tabs needs no batteries. The
// calculators' problems with the defaults go to `messages`.
PlanTradeoff plan_tradeoff(const Plan& plan, const std::vector<double>& intervals_s,
                           const PredictorDefaults& defaults,
                           PredictorMessages* messages = nullptr);
// The same with the defaults file read once for all points.
PlanTradeoff plan_tradeoff(const Plan& plan, const std::vector<double>& intervals_s,
                           PredictorMessages* messages = nullptr);

// The decades that hold every positive finite value of `values`, as powers of ten a < b:
// 10^a at or below the smallest, 10^b at or above the largest, at least one decade apart;
// {0, 1} when there is none.
std::pair<int, int> decade_span(const std::vector<double>& values);

}  // namespace kelpra
