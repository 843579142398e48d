#include "ADCP/Evaluation/ProfileGeometry.h"

#include <algorithm>
#include <cmath>

#include "ADCP/Evaluation/ExpectedWater.h"
#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/NumberText.h"
#include "ADCP/Predictor/Maths.h"

namespace kelpra {

namespace {

// A length the drawing can use: negative or undefined lengths count as nothing.
double length(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

// The smallest step of 1, 2 or 5 times a power of ten that is at least `raw`.
double nice_step(double raw) {
    const double power = maths::pow(10.0, std::floor(maths::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw * (1 - 1e-12)) return factor * power;
    }
    return 10 * power;
}

// Places `labels` (their centres) `h` apart at least, in the order of their lines (ties in
// the order given), each as near its line as the others let it: a run of labels that would
// overlap is centred on the mean of its lines, runs that then meet merge, and a run kept
// within half a label past [top, bottom] moves inwards as a whole.
void place_labels(std::vector<ProfileLabel>& labels, double h, double top, double bottom) {
    std::stable_sort(labels.begin(), labels.end(), [](const ProfileLabel& a, const ProfileLabel& b) {
        return a.line_m < b.line_m;
    });
    struct Run {
        std::size_t first;
        std::size_t count;
        double sum;    // of the lines of its labels
        double start;  // centre of its first label
    };
    const double lo = top - h / 2;
    const double hi = bottom + h / 2;
    const auto settle = [&](Run& r) {
        const double height = (static_cast<double>(r.count) - 1) * h;
        r.start = r.sum / static_cast<double>(r.count) - height / 2;
        // Inside the axis's ends, the top end winning where the run is taller than the axis.
        r.start = std::max(std::min(r.start, hi - h / 2 - height), lo + h / 2);
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        runs.push_back({i, 1, labels[i].line_m, 0.0});
        settle(runs.back());
        while (runs.size() > 1) {
            Run& before = runs[runs.size() - 2];
            const Run& last = runs.back();
            if (before.start + static_cast<double>(before.count) * h <= last.start + 1e-9 * h) break;
            before.count += last.count;
            before.sum += last.sum;
            runs.pop_back();
            settle(runs.back());
        }
    }
    for (const Run& r : runs) {
        for (std::size_t k = 0; k < r.count; ++k) {
            labels[r.first + k].at_m = r.start + static_cast<double>(k) * h;
        }
    }
}

}  // namespace

ProfileGeometry profile_geometry(const ProfileInputs& in, const ProfileBoundary& water,
                                 std::optional<double> obstacle) {
    ProfileGeometry g;
    g.transducer_m = length(in.adcp_depth_m);
    g.looking_up = water.looking_up;
    // The depth of a point `d` metres from the transducer along its axis; looking up, the
    // surface is as far as anything goes.
    const double sign = water.looking_up ? -1.0 : 1.0;
    const auto at = [&](double d) { return std::max(g.transducer_m + sign * d, 0.0); };
    // A flag and a value rather than an optional: some compilers' flow analysis cannot see
    // that the value is read only when set.
    const bool has_boundary = water.boundary_distance_m.has_value();
    const double boundary = has_boundary ? length(*water.boundary_distance_m) : 0.0;
    g.blank_end_m = g.transducer_m;
    double shallowest = g.transducer_m;
    double deepest = g.transducer_m;
    const auto span_to = [&](double depth) {
        shallowest = std::min(shallowest, depth);
        deepest = std::max(deepest, depth);
    };

    if (in.water_profile_on) {
        const double bin = length(in.bin_size_m);
        const double first = length(in.first_bin_m);
        const double reach = length(in.wp_range_m);
        const int bins = bin > 0 ? std::max(in.bins, 0) : 0;
        g.blank_end_m = at(length(in.blank_m));
        g.cells.reserve(bins);
        for (int i = 0; i < bins; ++i) {
            const double centre = first + i * bin;
            const bool reachable = !bin_beyond(first, bin, i, reach);
            const bool beyond = has_boundary && bin_beyond(first, bin, i, boundary);
            const double a = at(centre - bin / 2);
            const double b = at(centre + bin / 2);
            const bool blocked = obstacle && bin_reaches(first, bin, i, length(*obstacle));
            g.cells.push_back({std::min(a, b), std::max(a, b), reachable, beyond, blocked});
            if (!reachable) ++g.unreachable_bins;
            if (beyond) ++g.beyond_boundary_bins;
            if (blocked) ++g.beyond_obstacle_bins;
        }
        g.configured_m = length(in.blank_m) + bin * bins;
        g.wp_range_m = reach;
        g.configured_end_m = at(g.configured_m);
        g.wp_range_end_m = at(reach);
        for (double d : {g.blank_end_m, *g.configured_end_m, *g.wp_range_end_m}) span_to(d);
        if (!g.cells.empty()) {
            span_to(g.cells.back().bottom_m);
            span_to(g.cells.back().top_m);
        }
    }
    if (in.bottom_track_on) {
        g.bt_range_m = length(in.bt_range_m);
        g.bt_range_end_m = at(g.bt_range_m);
        span_to(*g.bt_range_end_m);
    }
    if (obstacle) {
        g.obstacle_distance_m = length(*obstacle);
        g.obstacle_m = at(g.obstacle_distance_m);
        span_to(*g.obstacle_m);
    }
    if (has_boundary) {
        const double distance = boundary;
        g.boundary_m = at(distance);
        g.clean_end_m = at(std::min(length(water.clean_range_m.value_or(distance)), distance));
        span_to(*g.boundary_m);
    }

    // At least a metre is shown, so an instrument with nothing switched on still gets an axis.
    const double span = std::max(deepest - shallowest, 1.0);
    g.tick_step_m = nice_step(span / 8);
    g.axis_top_m = std::floor(shallowest / g.tick_step_m) * g.tick_step_m;
    const int steps = static_cast<int>(
        std::ceil((std::max(deepest, shallowest + 1.0) - g.axis_top_m) / g.tick_step_m - 1e-9));
    g.axis_bottom_m = g.axis_top_m + steps * g.tick_step_m;
    // Decimals enough to tell two ticks apart.
    const int decimals =
        g.tick_step_m >= 1 ? 0 : static_cast<int>(std::ceil(-maths::log10(g.tick_step_m) - 1e-9));
    for (int i = 0; i <= steps; ++i) {
        g.ticks_m.push_back(g.axis_top_m + i * g.tick_step_m);
        g.tick_texts.push_back(number_text(g.ticks_m.back(), decimals));
    }
    return g;
}

std::vector<ProfileLabel> profile_labels(const ProfileGeometry& g, double label_height_m) {
    std::vector<ProfileLabel> labels;
    const auto metres = [](double v) { return number_text(v, 2) + " m"; };
    const auto add = [&](ProfileMark mark, double line_m, std::string text) {
        labels.push_back({std::move(text), mark, line_m, line_m});
    };
    const auto from_adcp = [&](const char* name, double length_m) {
        return std::string(name) + " " + metres(length_m) + " from ADCP";
    };
    add(ProfileMark::adcp, g.transducer_m, "ADCP at " + metres(g.transducer_m) + " depth");
    if (g.boundary_m) {
        add(ProfileMark::boundary, *g.boundary_m,
            from_adcp(g.looking_up ? "Surface" : "Seabed",
                      std::abs(*g.boundary_m - g.transducer_m)));
        if (g.clean_end_m && *g.clean_end_m != *g.boundary_m) {
            add(ProfileMark::clean, *g.clean_end_m,
                from_adcp("Clean", std::abs(*g.clean_end_m - g.transducer_m)));
        }
    }
    // An end drawn at the surface keeps its own length in its label.
    if (g.configured_end_m) {
        add(ProfileMark::configured, *g.configured_end_m, from_adcp("Configured", g.configured_m));
    }
    if (g.wp_range_end_m) {
        add(ProfileMark::profile, *g.wp_range_end_m, from_adcp("Profile", g.wp_range_m));
    }
    if (g.bt_range_end_m) {
        add(ProfileMark::bottom_track, *g.bt_range_end_m, from_adcp("Bottom track", g.bt_range_m));
    }
    if (g.unreachable_bins > 0) {
        const auto first = std::find_if(g.cells.begin(), g.cells.end(),
                                        [](const ProfileCell& c) { return !c.reachable; });
        const auto mid = [](const ProfileCell& c) { return (c.top_m + c.bottom_m) / 2; };
        const int n = g.unreachable_bins;
        add(ProfileMark::unreachable, (mid(*first) + mid(g.cells.back())) / 2,
            std::to_string(n) + (n == 1 ? " bin unreachable" : " bins unreachable"));
    }
    if (g.beyond_boundary_bins > 0 && g.boundary_m) {
        const int n = g.beyond_boundary_bins;
        add(ProfileMark::beyond_boundary, *g.boundary_m,
            std::to_string(n) + (n == 1 ? " bin past " : " bins past ") +
                (g.looking_up ? "surface" : "seabed"));
    }
    if (g.obstacle_m) {
        add(ProfileMark::obstacle, *g.obstacle_m, from_adcp("Obstacle", g.obstacle_distance_m));
        if (const int n = g.beyond_obstacle_bins; n > 0) {
            add(ProfileMark::beyond_obstacle, *g.obstacle_m,
                std::to_string(n) + (n == 1 ? " bin" : " bins") + " at or past obstacle");
        }
    }
    place_labels(labels, std::max(label_height_m, 0.0), g.axis_top_m, g.axis_bottom_m);
    return labels;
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

ProfileBoundary profile_boundary(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    const WaterColumn water = water_column(panel, tab, r);
    return {.looking_up = panel.orientation == "up",
            .boundary_distance_m = water.boundary_distance_m,
            .clean_range_m = water.clean_range_m};
}

ProfileGeometry tab_profile(const PanelPlan& panel, const TabPlan& tab, const TabResults& r) {
    return profile_geometry(profile_inputs(panel, tab, r), profile_boundary(panel, tab, r),
                            panel.obstacle_distance_m);
}

}  // namespace kelpra
