/*
 * Compares the water conditions entered in the panel with what a tab's settings can measure, and
 * words the outcome as warnings and cautions. expected_water does the sums for one tab: the wave
 * velocity at its highest bin, added to the expected current, and the bins that reach the
 * obstacle. expected_water_warnings and plan_cautions both start from it and share water_too_fast,
 * so they agree on which tabs are too fast. The cold-water advice depends on the panel alone.
 */
#include "ADCP/Evaluation/ExpectedWater.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Predictor/Waves.h"

namespace kelpra {

namespace {

// Alkaline packs lose capacity in cold water; below this the answers say so.
constexpr double kColdWater_c = 10.0;
// The reserve advised for alkaline packs in cold water, percent.
constexpr double kColdReserve_pct = 20.0;

std::string speed_text(double m_s) { return number_text(m_s, 3) + " m/s"; }

// Of `bins` bins, those that reach `limit_m`.
int bins_reaching(double first_bin_m, double bin_size_m, int bins, double limit_m) {
    // Bins lie ever farther out, so the first one that reaches the limit ends the count of clear
    // ones. With the first bin at 1 m, 0.5 m bins and a limit of 4 m, bins 0 to 5 are clear (bin 5
    // ends at 3.75 m), so 4 of 10 bins reach it.
    int clear = 0;
    while (clear < bins && !bin_reaches(first_bin_m, bin_size_m, clear, limit_m)) ++clear;
    return bins - clear;
}

}  // namespace

bool bin_reaches(double first_bin_m, double bin_size_m, int i, double limit_m) {
    // Tests the far edge, half a bin past the centre. The negated "<" makes an edge exactly at the
    // limit count as reaching, and a NaN too, which also ends the loop in bins_reaching.
    return !(first_bin_m + i * bin_size_m + bin_size_m / 2 < limit_m);
}

std::optional<double> highest_bin_height_m(const PanelPlan& panel, const TabPlan& tab,
                                           double first_bin_m) {
    // Written as !(x > 0) so that a NaN depth is turned away along with zero and negative ones.
    if (!tab.cwpon || !(panel.water_depth_m > 0)) return std::nullopt;
    const double depth = panel.water_depth_m;
    // Keeps the ADCP between surface and bottom, so its height above the bottom is never negative.
    const double adcp_depth = std::clamp(static_cast<double>(panel.adcp_depth_m), 0.0, depth);
    const double adcp_height = depth - adcp_depth;
    // Every orientation other than "up" is taken as looking down, where the first bin is the
    // highest.
    if (panel.orientation != "up") return adcp_height - first_bin_m;
    // Looking up, the bins rise towards the surface: the last whose centre is still in the water.
    int i = 0;
    const int bins = std::max(tab.cwpbn, 1);
    // If even the first bin lies above the surface, i stays 0. Example: water 20 m deep, ADCP at
    // 15 m, first bin at 1 m, 30 bins of 4 m: floor(14 / 4) = 3 steps, so the height is 5 + 1 + 12
    // = 18 m.
    if (tab.cwpbs_m > 0 && first_bin_m <= adcp_depth) {
        const double steps = std::floor((adcp_depth - first_bin_m) / tab.cwpbs_m);
        // The minimum is taken in doubles before the cast, since a tiny bin size can give more
        // steps than an int holds.
        i = static_cast<int>(std::min(steps, static_cast<double>(bins - 1)));
    }
    return adcp_height + first_bin_m + i * tab.cwpbs_m;
}

ExpectedWater expected_water(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    ExpectedWater w;
    if (!tab.cwpon) return w;
    const auto height = highest_bin_height_m(panel, tab, r.first_bin_m);
    // Waves need height, period and a known water depth; without the depth `height` is empty.
    if (panel.wave_height_m && panel.wave_period_s && height) {
        w.wave_orbital_m_s = orbital_velocity_m_s(*panel.wave_height_m, *panel.wave_period_s,
                                                  panel.water_depth_m, *height);
    }
    // Set as soon as one part is known, the other counting as 0. With neither known it stays
    // empty, which is not the same as still water.
    if (panel.expected_current_m_s || w.wave_orbital_m_s) {
        w.max_water_velocity_m_s =
            panel.expected_current_m_s.value_or(0.0) + w.wave_orbital_m_s.value_or(0.0);
    }
    if (panel.obstacle_distance_m) {
        w.bins_beyond_obstacle = bins_reaching(r.first_bin_m, tab.cwpbs_m, std::max(tab.cwpbn, 0),
                                               *panel.obstacle_distance_m);
    }
    return w;
}

bool water_too_fast(const ExpectedWater& w, const TabResults& r) {
    // Water exactly at the maximum velocity is not too fast, and an unknown velocity gives false.
    return w.max_water_velocity_m_s && *w.max_water_velocity_m_s > r.max_velocity_m_s;
}

std::string expected_water_warnings(const PanelPlan& panel, const TabPlan& tab,
                                    const TabResults& r) {
    const ExpectedWater w = expected_water(panel, tab, r);
    std::string out;
    if (water_too_fast(w, r)) {
        out += "*THE PINGS WOULD SEE UP TO " + speed_text(*w.max_water_velocity_m_s) +
               ", ABOVE THE MAXIMUM VELOCITY OF " + speed_text(r.max_velocity_m_s) +
               ": VELOCITIES WOULD WRAP\n";
    }
    if (w.bins_beyond_obstacle.value_or(0) > 0) {
        // The same lower bound of 0 as in expected_water, so the number of clear bins passed on
        // cannot be negative.
        const int bins = std::max(tab.cwpbn, 0);
        out += bins_warning(*w.bins_beyond_obstacle,
                            "AT OR BEYOND THE OBSTACLE AT " +
                                number_text(*panel.obstacle_distance_m, 2) + " m",
                            bins - *w.bins_beyond_obstacle);
    }
    return out;
}

std::vector<ExpectedCondition> expected_conditions(const PanelPlan& p) {
    std::vector<ExpectedCondition> out;
    if (p.expected_current_m_s) {
        out.push_back({"Expected current", number_text(*p.expected_current_m_s) + " m/s"});
    }
    if (p.wave_height_m || p.wave_period_s) {
        std::string waves;
        if (p.wave_height_m) waves = number_text(*p.wave_height_m) + " m high";
        if (p.wave_period_s) {
            waves += (waves.empty() ? "" : ", ") + number_text(*p.wave_period_s) + " s period";
        }
        if (!(p.water_depth_m > 0)) waves += " (not checked without the water depth)";
        out.push_back({"Expected waves", waves});
    }
    if (p.obstacle_distance_m) {
        out.push_back({"Obstacle", number_text(*p.obstacle_distance_m) + " m from the ADCP"});
    }
    return out;
}

std::string expected_conditions_text(const PanelPlan& panel) {
    std::string text;
    for (const ExpectedCondition& c : expected_conditions(panel)) {
        std::string name = c.name;
        // Names after the first continue the sentence and lose their capital: "Expected current
        // ...; obstacle ...".
        if (!text.empty()) name[0] = static_cast<char>(std::tolower(name[0]));
        text += (text.empty() ? "" : "; ") + name + " " + c.value;
    }
    return text.empty() ? text : text + ".";
}

std::string cold_water_caution(const PanelPlan& panel) {
    // An exact match with the first listed capacity; any other value gets no caution.
    const bool alkaline = panel.battery_capacity_wh == plan_limits::battery_capacities_wh[0];
    if (!alkaline || !(panel.temperature_c < kColdWater_c)) return {};
    std::string text =
        "Alkaline packs give less in water colder than 10 °C: one logger maker measured at "
        "least 77 % of rated capacity at 6 °C, one instrument maker plans with 4.0 of 5.2 Ah "
        "and one monitoring vendor divides the needed capacity by 0.8.";
    // A reserve of exactly 20 % gets no advice. The 20 % and 10 °C in the texts are written out,
    // so they must be changed together with the constants.
    if (panel.battery_reserve_pct < kColdReserve_pct) {
        text += " Keep a battery reserve of at least 20 % (the plan keeps " +
                whole_or_number_text(panel.battery_reserve_pct) + " %).";
    }
    return text;
}

std::vector<std::string> plan_cautions(const Plan& plan, const std::vector<TabResults>& results) {
    std::vector<std::string> out;
    // Results belong to tabs by position; a tab without a result is left out.
    for (std::size_t i = 0; i < plan.tabs.size() && i < results.size(); ++i) {
        const ExpectedWater w = expected_water(plan.panel, plan.tabs[i], results[i]);
        if (!water_too_fast(w, results[i])) continue;
        out.push_back(tab_name(plan, i) + " would see up to " +
                      speed_text(*w.max_water_velocity_m_s) + ", above its maximum velocity of " +
                      speed_text(results[i].max_velocity_m_s) + ": its velocities would wrap.");
    }
    // Added once for the whole plan, after the cautions of the tabs.
    if (std::string cold = cold_water_caution(plan.panel); !cold.empty()) {
        out.push_back(std::move(cold));
    }
    return out;
}

}  // namespace kelpra
