#pragma once

#include <filesystem>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// The calculator inputs of one tab, exactly as the tab hands them to each calculator; a
// trade-off varies one setting in all of them and calls the same calculators again.
struct TradeoffInputs {
    bool burst = false;          // burst pinging: the burst power and storage calculators
    PredictionParams power;      // calculate_power, or calculate_burst_power when burst
    PredictionParams batteries;  // calculate_number_batteries; PowerUsage is set per point
    PredictionParams storage;    // calculate_storage_amount, or the burst one when burst
    PredictionParams accuracy;   // calculate_std

    bool operator==(const TradeoffInputs&) const = default;
};

// The inputs a tab with `tab_count` tabs counted in the deployment share gives its
// calculators: the selection the tab's own prediction makes.
TradeoffInputs tradeoff_inputs(const PanelPlan& panel, int tab_count, const TabPlan& tab);

// The figures of one choice of the varied setting.
struct TradeoffPoint {
    double x = 0.0;           // the varied setting: s between ensembles, or pings
    double energy_wh = 0.0;   // for the tab's share of the deployment
    double batteries = 0.0;   // fractional
    double std_m_s = 0.0;     // velocity standard deviation
    double data_bytes = 0.0;  // recorded over the tab's share of the deployment
};

// The figures along sampled values of one setting, and at the tab's own value.
struct TradeoffCurve {
    std::vector<TradeoffPoint> points;  // in increasing x
    TradeoffPoint current;              // at the value the tab holds now
};

// Figures of the tab's inputs as they stand (x is left 0). A calculator that cannot use the
// defaults gives its neutral 0.0, as in the tab, with its line in `messages`.
TradeoffPoint tradeoff_point(const TradeoffInputs& in, const PredictorDefaults& defaults,
                             PredictorMessages* messages = nullptr);

// Figures with the ensemble interval (CEI) set to each of `intervals_s`, and at the tab's
// own interval. Points whose figures are not finite are left out. The defaults file is read
// once for the whole curve.
TradeoffCurve tradeoffs_by_interval(const TradeoffInputs& in,
                                    const std::vector<double>& intervals_s,
                                    const std::filesystem::path& file = predictor_json_path(),
                                    PredictorMessages* messages = nullptr);

// Figures with the pings per ensemble (CWPP) set to each of `pings`, and at the tab's own
// number. Points whose figures are not finite are left out. The defaults file is read once
// for the whole curve.
TradeoffCurve tradeoffs_by_pings(const TradeoffInputs& in, const std::vector<int>& pings,
                                 const std::filesystem::path& file = predictor_json_path(),
                                 PredictorMessages* messages = nullptr);

// A sparse ladder of ensemble intervals, 1, 2 and 5 times powers of ten from a hundredth to
// a hundred times `current_s` (around 1 s when it is 0), within 0.01 s to 99999.99 s.
std::vector<double> interval_samples(double current_s);

// Pings per ensemble 1, 2, 5, 10, ... up to 500, the box's largest value.
std::vector<int> ping_samples();

}  // namespace kelpra
