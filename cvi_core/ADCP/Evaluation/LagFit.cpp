#include "ADCP/Evaluation/LagFit.h"

#include <cmath>
#include <functional>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Evaluation/ExpectedWater.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"

namespace kelpra {

namespace {

constexpr double kStepsPerMetre = 1000;  // the lag box's 3 decimals

PlanFit refusal(std::string why) {
    PlanFit f;
    f.refusal = std::move(why);
    return f;
}

// Between `yes` (where `holds` is true) and `no` (where it is false), a step where it holds
// next to one where it does not, searching by halves.
long long last_holding(long long yes, long long no, const std::function<bool(long long)>& holds) {
    while (std::llabs(no - yes) > 1) {
        const long long mid = yes + (no - yes) / 2;
        (holds(mid) ? yes : no) = mid;
    }
    return yes;
}

// One tab with a trial lag: its results and the water it meets.
struct LagTrial {
    TabResults results;
    ExpectedWater water;
};

// "a narrowband pulse would (its maximum velocity is 3.1 m/s), as might a lower frequency"
std::string what_would(const PanelPlan& panel, int count, const TabPlan& tab,
                       const PredictorDefaults& defaults) {
    TabPlan narrow = tab;
    narrow.cwpbb = static_cast<int>(eCWPBB_TransmitPulseType::NARROWBAND);
    const TabResults r = predict_tab(panel, count, narrow, defaults);
    if (tab.cwpbb != narrow.cwpbb && !water_too_fast(expected_water(panel, narrow, r), r)) {
        return "a narrowband pulse would (its maximum velocity is " +
               number_text(r.max_velocity_m_s, 3) + " m/s), as might a lower frequency";
    }
    return "a lower frequency might";
}

}  // namespace

PlanFit fit_lag(const Plan& given, const PredictorDefaults& defaults) {
    if (given.tabs.empty()) return refusal("Nothing to fit: the plan has no subsystem.");
    if (!defaults.ok()) {
        return refusal("Nothing to fit: the defaults file could not be read: " + defaults.error());
    }
    // The tabs are evaluated as the window evaluates them, the speed of sound included.
    Plan plan = given;
    plan.panel = with_sound_speed(given.panel);
    const int count = static_cast<int>(plan.tabs.size());
    Plan best = given;
    std::vector<FitChange> changes;
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        const auto trial = [&](long long steps) {
            TabPlan tab = plan.tabs[i];
            tab.cwpbb_lag_m = static_cast<double>(steps) / kStepsPerMetre;
            LagTrial t{predict_tab(plan.panel, count, tab, defaults), {}};
            t.water = expected_water(plan.panel, tab, t.results);
            return t;
        };
        const auto fits = [&](long long steps) {
            const LagTrial t = trial(steps);
            return !water_too_fast(t.water, t.results);
        };
        const long long now = std::llround(plan.tabs[i].cwpbb_lag_m * kStepsPerMetre);
        if (fits(now)) continue;
        // The maximum velocity falls as the lag grows, from the shortest lag the instrument
        // resolves (a shorter one measures nothing); the longest lag is the box's largest.
        const long long longest = std::llround(plan_limits::cwpbb_lag_m.maximum * kStepsPerMetre);
        long long steps = longest;
        if (!fits(longest)) {
            const long long shortest = last_holding(longest, -1, [&](long long s) {
                return trial(s).results.max_velocity_m_s > 0;
            });
            if (!fits(shortest)) {
                const LagTrial t = trial(now);
                return refusal("Nothing fits: no lag keeps the maximum velocity of " +
                               tab_name(given, i) + " above the " +
                               number_text(*t.water.max_water_velocity_m_s, 3) +
                               " m/s its pings would see; " +
                               what_would(plan.panel, count, plan.tabs[i], defaults) + ".");
            }
            steps = last_holding(shortest, longest, fits);
        }
        const double lag = static_cast<double>(steps) / kStepsPerMetre;
        best.tabs[i].cwpbb_lag_m = lag;  // kept should the edit below refuse the lags
        changes.push_back({"tabs[" + std::to_string(i) + "].cwpbb_lag_m",
                           given.tabs[i].cwpbb_lag_m, lag});
    }
    if (changes.empty()) {
        return refusal(
            "Nothing to fit: no subsystem's pings would see water faster than its maximum "
            "velocity.");
    }
    PlanFit f;
    f.changes = std::move(changes);
    // The plan Apply leads to: the lags set by the one edit the forms make, its rules with it
    // (a lag renumbers the burst IDs).
    if (PlanEdit applied = set_settings(given, fit_setting_changes(f)); applied.plan) {
        best = std::move(*applied.plan);
    }
    f.evaluation = evaluate_plan(best, defaults);
    f.plan = std::move(best);
    return f;
}

PlanFit fit_lag(const Plan& plan) { return fit_lag(plan, PredictorDefaults::read()); }

std::vector<FitRow> lag_fit_preview(const Plan& from, const PlanEvaluation& before,
                                    const PlanFit& fit) {
    if (!fit.plan || !fit.evaluation) return {};
    const PlanEvaluation& after = *fit.evaluation;
    const auto packs = [](const PlanAnswers& a) {
        return "needed " + std::to_string(a.endurance.packs_needed) + ", fitted " +
               std::to_string(a.inputs.batteries_fitted);
    };
    std::vector<FitRow> rows{{"Battery packs", packs(before.answers), packs(after.answers)}};
    for (std::size_t i = 0; i < from.tabs.size() && i < fit.plan->tabs.size(); ++i) {
        const double was = from.tabs[i].cwpbb_lag_m;
        const double lag = fit.plan->tabs[i].cwpbb_lag_m;
        if (was == lag || i >= before.tabs.size() || i >= after.tabs.size()) continue;
        const std::string label = tab_name(from, i);
        const TabTexts& b = before.tabs[i].texts;
        const TabTexts& a = after.tabs[i].texts;
        rows.push_back({label + " lag", number_text(was) + " m", number_text(lag) + " m"});
        rows.push_back({label + " maximum velocity", b.max_velocity, a.max_velocity});
        rows.push_back({label + " accuracy", b.std, a.std});
    }
    return rows;
}

}  // namespace kelpra
