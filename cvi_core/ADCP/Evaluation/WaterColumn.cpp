/*
 * Compares the far edge of a tab's bins with the predicted range, the side-lobe-free range and the
 * boundary, and words the outcome as warnings. The boundary distance comes first and the clean
 * range is derived from it; without a distance, only the predicted-range count is made. Counting
 * and fitting share one edge test, so the two numbers in a warning agree.
 */
#include "ADCP/Evaluation/WaterColumn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Predictor/Maths.h"

namespace kelpra {

namespace {

// With the first bin at 1.0 m and bins of 0.5 m, bin 2 ends at 1.0 + 1.0 + 0.25 = 2.25 m.
double far_edge_m(double first_bin_m, double bin_size_m, int i) {
    return first_bin_m + i * bin_size_m + bin_size_m / 2;
}

std::string metres(double m) { return number_text(m, 2) + " m"; }

int most_bins() { return static_cast<int>(plan_limits::cwpbn.maximum); }

}  // namespace

// The closing newline lets callers append one warning after another.
std::string bins_warning(int beyond, const std::string& where, int fit) {
    return "*" + std::to_string(beyond) + (beyond == 1 ? " BIN LIES " : " BINS LIE ") + where +
           "; " + std::to_string(fit) + (fit == 1 ? " BIN WOULD FIT\n" : " BINS WOULD FIT\n");
}

// Must hold in exactly the cases where boundary_distance_m returns a value.
bool water_column_known(const PanelPlan& panel) {
    return panel.water_depth_m > 0 || panel.orientation == "up";
}

std::optional<double> boundary_distance_m(const PanelPlan& panel) {
    if (panel.orientation == "up") return std::max(0.0, static_cast<double>(panel.adcp_depth_m));
    if (!(panel.water_depth_m > 0)) return std::nullopt;
    return std::max(0.0, panel.water_depth_m - panel.adcp_depth_m);
}

// A boundary 50 m away and beams at 20 degrees leave about 46.98 m.
double clean_range_m(double distance_m, double beam_angle_deg) {
    return distance_m * maths::cos(beam_angle_deg / 180 * std::numbers::pi);
}

// The comparison is strict: a bin that ends exactly on the limit still fits.
bool bin_beyond(double first_bin_m, double bin_size_m, int i, double limit_m) {
    return far_edge_m(first_bin_m, bin_size_m, i) > limit_m;
}

int bins_beyond(double first_bin_m, double bin_size_m, int bins, double limit_m) {
    int n = 0;
    for (int i = 0; i < bins; ++i) {
        if (bin_beyond(first_bin_m, bin_size_m, i, limit_m)) ++n;
    }
    return n;
}

// Stops at the first bin beyond the limit, which is enough because edges move outward with a
// positive bin size. `most` also ends the loop when the size is 0 and the edges never move. First
// bin 1.0 m, size 0.5 m and limit 2.25 m give 3.
int bins_within(double first_bin_m, double bin_size_m, double limit_m, int most) {
    int n = 0;
    while (n < most && !bin_beyond(first_bin_m, bin_size_m, n, limit_m)) ++n;
    return n;
}

WaterColumn water_column(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    WaterColumn w;
    const int bins = tab.cwpon ? std::max(tab.cwpbn, 0) : 0;
    w.bins_beyond_predicted_range = bins_beyond(r.first_bin_m, tab.cwpbs_m, bins, r.wp_range_m);
    w.boundary_distance_m = boundary_distance_m(panel);
    if (!w.boundary_distance_m) return w;
    w.clean_range_m = clean_range_m(*w.boundary_distance_m, tab.beam_angle_deg);
    w.bins_beyond_clean_range = bins_beyond(r.first_bin_m, tab.cwpbs_m, bins, *w.clean_range_m);
    w.bins_beyond_boundary = bins_beyond(r.first_bin_m, tab.cwpbs_m, bins, *w.boundary_distance_m);
    return w;
}

std::optional<int> fit_bins(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    const auto distance = boundary_distance_m(panel);
    if (!distance || !tab.cwpon) return std::nullopt;
    const double clean = clean_range_m(*distance, tab.beam_angle_deg);
    const int fit = bins_within(r.first_bin_m, tab.cwpbs_m, clean, most_bins());
    // Raised to the box's minimum even when fewer bins fit, so this can exceed the count named in
    // a warning.
    return std::max(fit, static_cast<int>(plan_limits::cwpbn.minimum));
}

std::string water_column_warnings(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    const WaterColumn w = water_column(panel, tab, r);
    if (!w.boundary_distance_m) return {};
    const bool up = panel.orientation == "up";
    std::string out;
    const int most = most_bins();
    // A bin past the boundary is also past the clean range, so it can be counted in both this
    // warning and the next.
    if (w.bins_beyond_clean_range.value_or(0) > 0) {
        out += bins_warning(
            *w.bins_beyond_clean_range,
            "IN THE SIDE-LOBE ZONE BEYOND THE CLEAN RANGE OF " + metres(*w.clean_range_m),
            bins_within(r.first_bin_m, tab.cwpbs_m, *w.clean_range_m, most));
    }
    if (w.bins_beyond_boundary.value_or(0) > 0) {
        out += bins_warning(*w.bins_beyond_boundary,
                            std::string(up ? "BEYOND THE SURFACE AT " : "BEYOND THE SEABED AT ") +
                                metres(*w.boundary_distance_m),
                            bins_within(r.first_bin_m, tab.cwpbs_m, *w.boundary_distance_m, most));
    }
    // Applies only when looking down, where the boundary is the seabed; a range equal to the
    // distance is enough.
    if (!up && tab.cbton && r.bt_range_m < *w.boundary_distance_m) {
        out += "*BOTTOM TRACK CANNOT REACH THE SEABED AT " + metres(*w.boundary_distance_m) +
               ": ITS RANGE IS " + metres(r.bt_range_m) + "\n";
    }
    return out;
}

// Needs no water depth, so it can warn while the water column is unknown.
std::string predicted_range_warning(const TabPlan& tab, const TabResults& r) {
    if (!tab.cwpon) return {};
    const int beyond = bins_beyond(r.first_bin_m, tab.cwpbs_m, tab.cwpbn, r.wp_range_m);
    if (beyond == 0) return {};
    return bins_warning(beyond, "BEYOND THE PREDICTED PROFILE RANGE OF " + metres(r.wp_range_m),
                        bins_within(r.first_bin_m, tab.cwpbs_m, r.wp_range_m, most_bins()));
}

}  // namespace kelpra
