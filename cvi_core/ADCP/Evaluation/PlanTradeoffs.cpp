/*
 * Evaluates the whole plan again at each of a list of ensemble intervals and at its own. The sound
 * speed and the battery model are settled once, then point_at predicts every tab at one interval
 * and lets plan_answers combine the results. decade_span turns a set of values into the powers of
 * ten that enclose them.
 */
#include "ADCP/Evaluation/PlanTradeoffs.h"

#include <algorithm>
#include <cmath>

#include "ADCP/Evaluation/PlanAnswers.h"
#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/Maths.h"

namespace kelpra {

namespace {

// `panel` is a copy, so setting the interval leaves the caller's panel as it was for the next
// point.
PlanTradeoffPoint point_at(PanelPlan panel, const std::vector<TabPlan>& tabs, double interval_s,
                           const BatteryModel& battery, const PredictorDefaults& defaults,
                           PredictorMessages* messages) {
    panel.cei_s = interval_s;
    const int count = static_cast<int>(tabs.size());
    std::vector<TabResults> results;
    results.reserve(tabs.size());
    for (const TabPlan& tab : tabs)
        results.push_back(predict_tab(panel, count, tab, defaults, messages));
    const PlanAnswers a = plan_answers(panel, results, battery);
    return {.interval_s = interval_s,
            .batteries_needed = a.inputs.batteries_needed,
            .card_days = a.endurance.card_days};
}

}  // namespace

PlanTradeoff plan_tradeoff(const Plan& plan, const std::vector<double>& intervals_s,
                           PredictorMessages* messages) {
    return plan_tradeoff(plan, intervals_s, PredictorDefaults::read(), messages);
}

PlanTradeoff plan_tradeoff(const Plan& plan, const std::vector<double>& intervals_s,
                           const PredictorDefaults& defaults, PredictorMessages* messages) {
    const PanelPlan panel = with_sound_speed(plan.panel);
    const BatteryModel battery = read_battery_model(defaults, messages);
    PlanTradeoff out;
    out.packs_fitted = panel.num_batteries;
    out.duration_days = panel.deployment_duration_days;
    for (double x : intervals_s) {
        const PlanTradeoffPoint p = point_at(panel, plan.tabs, x, battery, defaults, messages);
        // Points keep the order of `intervals_s`, so the caller has to pass the intervals in
        // increasing order. The current point below skips this test and may hold a figure that is
        // not finite.
        if (std::isfinite(p.batteries_needed)) out.points.push_back(p);
    }
    out.current = point_at(panel, plan.tabs, panel.cei_s, battery, defaults, messages);
    return out;
}

// Values 3 and 250 give {0, 3}; a lone 10 has both ends at 1 and is widened to {1, 2}.
std::pair<int, int> decade_span(const std::vector<double>& values) {
    double low = 0, high = 0;
    bool any = false;
    for (double v : values) {
        if (!std::isfinite(v) || v <= 0) continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    if (!any) return {0, 1};
    const int a = static_cast<int>(std::floor(maths::log10(low)));
    const int b = static_cast<int>(std::ceil(maths::log10(high)));
    return {a, std::max(b, a + 1)};
}

}  // namespace kelpra
