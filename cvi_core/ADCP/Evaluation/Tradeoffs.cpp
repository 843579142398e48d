/*
 * Recomputes a tab's energy, batteries, velocity deviation and data size while one setting varies.
 * The tab's settings are turned once into a parameter set per calculator; each sample then works
 * on a copy of those sets with the varied field overwritten. The interval and pings curves share
 * one template and differ in the setter they pass and the field they read the current value from.
 */
#include "ADCP/Evaluation/Tradeoffs.h"

#include <cmath>

#include "ADCP/Evaluation/PlanParams.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Maths.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/STD.h"

namespace kelpra {

namespace {

bool finite(const TradeoffPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.energy_wh) && std::isfinite(p.batteries) &&
           std::isfinite(p.std_m_s) && std::isfinite(p.data_bytes);
}

// Sets the ensemble interval everywhere the tab gives it.
TradeoffInputs with_interval(TradeoffInputs in, double cei_s) {
    // The accuracy set is left alone, so std_m_s stays the same along an interval curve.
    in.power.CEI = cei_s;
    in.storage.CEI = cei_s;
    return in;
}

// Sets the pings per ensemble everywhere the tab gives them.
TradeoffInputs with_pings(TradeoffInputs in, int pings) {
    in.power.CWPP = pings;
    in.accuracy.CWPP = pings;
    return in;
}

// `vary` takes its inputs by value, so each sample starts from the tab's own settings and no
// change carries over to the next. Points keep the order of `xs`, which must therefore be
// increasing.
template <class T, class Vary>
TradeoffCurve curve(const TradeoffInputs& in, const std::vector<T>& xs, double current_x, Vary vary,
                    const std::filesystem::path& file, PredictorMessages* messages) {
    const PredictorDefaults defaults = PredictorDefaults::read(file);
    TradeoffCurve c;
    for (T x : xs) {
        TradeoffPoint p = tradeoff_point(vary(in, x), defaults, messages);
        p.x = x;
        if (finite(p)) c.points.push_back(p);
    }
    // Unlike the samples, the current point is kept even when its figures are not finite.
    c.current = tradeoff_point(in, defaults, messages);
    c.current.x = current_x;
    return c;
}

}  // namespace

TradeoffInputs tradeoff_inputs(const PanelPlan& panel, int tab_count, const TabPlan& tab) {
    const PredictionParams all = tab_prediction_params(panel, tab_count, tab);
    return {.burst = tab.cbi,
            .power = tab.cbi ? burst_power_params(all) : power_params(all),
            .batteries = batteries_params(all),
            .storage = tab.cbi ? burst_storage_params(all) : storage_params(all),
            .accuracy = std_params(all)};
}

TradeoffPoint tradeoff_point(const TradeoffInputs& in, const PredictorDefaults& d,
                             PredictorMessages* m) {
    TradeoffPoint p;
    p.energy_wh =
        in.burst ? calculate_burst_power(in.power, d, m) : calculate_power(in.power, d, m);
    // The battery count depends on the energy just computed, so the power calculator has to run
    // first.
    PredictionParams batteries = in.batteries;
    batteries.PowerUsage = p.energy_wh;
    p.batteries = calculate_number_batteries(batteries, d, m);
    p.std_m_s = calculate_std(in.accuracy, d, m);
    p.data_bytes = in.burst ? calculate_burst_storage_amount(in.storage, d, m)
                            : calculate_storage_amount(in.storage, d, m);
    return p;
}

TradeoffCurve tradeoffs_by_interval(const TradeoffInputs& in,
                                    const std::vector<double>& intervals_s,
                                    const std::filesystem::path& file,
                                    PredictorMessages* messages) {
    return curve(in, intervals_s, in.power.CEI.value_or(0.0), with_interval, file, messages);
}

TradeoffCurve tradeoffs_by_pings(const TradeoffInputs& in, const std::vector<int>& pings,
                                 const std::filesystem::path& file, PredictorMessages* messages) {
    return curve(in, pings, in.accuracy.CWPP.value_or(0), with_pings, file, messages);
}

std::vector<double> interval_samples(double current_s) {
    const double centre = std::isfinite(current_s) && current_s > 0 ? current_s : 1.0;
    // For 1 s the limits are 0.01 and 100, which gives 13 values: 0.01, 0.02, 0.05 and so on up to
    // 50 and 100. The tiny tolerance below keeps a step that equals a limit but for rounding.
    const double low = std::max(centre / 100, 0.01);
    const double high = std::min(centre * 100, 99999.99);
    std::vector<double> out;
    for (int e = -2; e <= 5; ++e) {
        for (double f : {1.0, 2.0, 5.0}) {
            const double v = f * maths::pow(10.0, e);
            if (v >= low * (1 - 1e-12) && v <= high * (1 + 1e-12)) out.push_back(v);
        }
    }
    return out;
}

std::vector<int> ping_samples() { return {1, 2, 5, 10, 20, 50, 100, 200, 500}; }

}  // namespace kelpra
