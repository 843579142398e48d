/*
 * Turns an instrument's depth, bins and ranges into depths for drawing the water column, with an
 * axis of round tick steps that covers them. profile_inputs gathers the figures from the panel,
 * the tab and its predictions, and profile_geometry works from those alone. The variable `deepest`
 * collects the lowest point of each part switched on, so it must be complete before the axis is
 * laid out.
 */
#include "ADCP/ProfileGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A length the drawing can use: negative or undefined lengths count as nothing.
double length(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

// The smallest step of 1, 2 or 5 times a power of ten that is at least `raw`.
double nice_step(double raw) {
    // Needs raw above 0 for the logarithm. A raw of 3.75 has power 1 and gives 5; a raw of 7
    // passes all three factors and gives 10.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        // The tolerance keeps rounding error from pushing a raw that is meant to equal a step up
        // to the next one.
        if (factor * power >= raw * (1 - 1e-12)) return factor * power;
    }
    return 10 * power;
}

}  // namespace

ProfileGeometry profile_geometry(const ProfileInputs& in) {
    ProfileGeometry g;
    g.transducer_m = length(in.adcp_depth_m);
    g.blank_end_m = g.transducer_m;
    double deepest = g.transducer_m;

    if (in.water_profile_on) {
        const double bin = length(in.bin_size_m);
        const double first = length(in.first_bin_m);
        const double reach = length(in.wp_range_m);
        // A bin size of 0 yields no cells, and a negative count becomes 0, since reserve() would
        // take it as a huge unsigned size.
        const int bins = bin > 0 ? std::max(in.bins, 0) : 0;
        g.blank_end_m = g.transducer_m + length(in.blank_m);
        g.cells.reserve(bins);
        for (int i = 0; i < bins; ++i) {
            const double centre = first + i * bin;
            // The centre decides, so a bin whose lower half lies beyond the reach still counts as
            // reachable.
            const bool reachable = centre <= reach;
            g.cells.push_back(
                {g.transducer_m + centre - bin / 2, g.transducer_m + centre + bin / 2, reachable});
            if (!reachable) ++g.unreachable_bins;
        }
        // Counted from the blank, whereas the cells are placed from the first bin's centre, so the
        // two ends can differ and both feed `deepest`.
        g.configured_end_m = g.transducer_m + length(in.blank_m) + bin * bins;
        g.wp_range_end_m = g.transducer_m + reach;
        deepest = std::max({deepest, g.blank_end_m, *g.configured_end_m, *g.wp_range_end_m});
        if (!g.cells.empty()) deepest = std::max(deepest, g.cells.back().bottom_m);
    }
    if (in.bottom_track_on) {
        g.bt_range_end_m = g.transducer_m + length(in.bt_range_m);
        deepest = std::max(deepest, *g.bt_range_end_m);
    }

    // At least a metre is shown, so an instrument with nothing switched on still gets an axis.
    const double span = std::max(deepest - g.transducer_m, 1.0);
    // With the transducer at 3 m and the deepest point at 33 m, 30 / 8 = 3.75 gives a step of 5,
    // an axis top of 0, seven steps and a bottom of 35.
    g.tick_step_m = nice_step(span / 8);
    g.axis_top_m = std::floor(g.transducer_m / g.tick_step_m) * g.tick_step_m;
    // Subtracting 1e-9 keeps a quotient a hair above a whole number from adding an empty step.
    const int steps = static_cast<int>(
        std::ceil((std::max(deepest, g.transducer_m + 1.0) - g.axis_top_m) / g.tick_step_m - 1e-9));
    g.axis_bottom_m = g.axis_top_m + steps * g.tick_step_m;
    // Multiplying rather than accumulating makes the last tick equal axis_bottom_m exactly.
    for (int i = 0; i <= steps; ++i) g.ticks_m.push_back(g.axis_top_m + i * g.tick_step_m);
    return g;
}

ProfileInputs profile_inputs(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    return {.adcp_depth_m = static_cast<double>(panel.adcp_depth_m),
            .water_profile_on = tab.cwpon,
            .blank_m = tab.cwpbl_m,
            .bin_size_m = tab.cwpbs_m,
            .bins = tab.cwpbn,
            .first_bin_m = r.first_bin_m,
            .wp_range_m = r.wp_range_m,
            .bottom_track_on = tab.cbton,
            .bt_range_m = r.bt_range_m};
}
