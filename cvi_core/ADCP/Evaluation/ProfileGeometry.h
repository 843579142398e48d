#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// What a tab knows about its water column, as the profile diagram draws it. Distances are
// measured from the transducer along the instrument axis: downwards, or upwards when the
// transducers look up.
struct ProfileInputs {
    double adcp_depth_m = 0.0;     // transducer depth below the surface
    bool water_profile_on = true;  // bins, blank and profile range are drawn only when on
    double blank_m = 0.0;          // blank after the transmit pulse
    double bin_size_m = 0.0;       // height of one bin
    int bins = 0;                  // number of bins
    double first_bin_m = 0.0;      // centre of the first bin below the transducer
    double wp_range_m = 0.0;       // predicted water-profile range
    bool bottom_track_on = false;  // the bottom-track range is drawn only when on
    double bt_range_m = 0.0;       // predicted bottom-track range
};

// Where the water column ends, as far as the plan says.
struct ProfileBoundary {
    bool looking_up = false;                    // the transducers look up at the surface
    std::optional<double> boundary_distance_m;  // to the surface or seabed; absent: unknown
    std::optional<double> clean_range_m;        // free of side-lobe echoes from the boundary
};

// One bin of the profile, in metres below the surface. Looking up, the part of a bin above
// the surface is not drawn: a bin wholly above it has no height.
struct ProfileCell {
    double top_m = 0.0;
    double bottom_m = 0.0;
    bool reachable = true;         // its far edge lies within the predicted profile range
    bool beyond_boundary = false;  // its far edge lies past the surface or seabed
    bool beyond_obstacle = false;  // its far edge reaches the obstacle

    bool operator==(const ProfileCell&) const = default;
};

// The drawing of the water column in metres below the surface: where each part lies and
// the axis that holds them all.
struct ProfileGeometry {
    double transducer_m = 0.0;               // the ADCP
    double blank_end_m = 0.0;                // transducer plus blank (transducer when off)
    std::vector<ProfileCell> cells;          // the bins, first bin first
    int unreachable_bins = 0;                // bins past the predicted profile range
    int beyond_boundary_bins = 0;            // bins past the surface or seabed
    std::optional<double> configured_end_m;  // blank plus all bins; water profile on only
    std::optional<double> wp_range_end_m;    // predicted profile reach; water profile on only
    std::optional<double> bt_range_end_m;    // predicted bottom-track reach; bottom track on
    // From the transducer, the lengths the three ends above stand for (an end beyond the
    // surface is drawn at the surface, its label keeps the length).
    double configured_m = 0.0;
    double wp_range_m = 0.0;
    double bt_range_m = 0.0;
    bool looking_up = false;            // bins above the transducer, the surface on top
    std::optional<double> boundary_m;   // the surface (0) or the seabed; absent: unknown
    std::optional<double> clean_end_m;  // where the side-lobe zone begins; with boundary_m
    std::optional<double> obstacle_m;   // the obstacle in the beams; absent: none
    double obstacle_distance_m = 0.0;   // its distance from the transducer
    int beyond_obstacle_bins = 0;       // bins at or beyond it
    double axis_top_m = 0.0;            // first tick, at or above the transducer
    double axis_bottom_m = 1.0;         // last tick, at or below everything drawn
    double tick_step_m = 1.0;           // 1, 2 or 5 times a power of ten
    std::vector<double> ticks_m;        // from axis_top_m to axis_bottom_m
    std::vector<std::string> tick_texts;  // each tick in the number-text rule, to one step

    bool operator==(const ProfileGeometry&) const = default;
};

// The geometry of the water column. Bin i is centred at first_bin_m + i x bin_size_m from
// the transducer (below it, or above it when looking up) and is one bin size high; it is
// unreachable, or beyond the boundary, when its far edge lies beyond the predicted
// water-profile range or the boundary: the rule of the tab's warnings, so the counts agree.
// The axis spans the transducer, the boundary and everything drawn, on a step chosen for
// four to ten ticks; looking up, nothing lies above the surface (no depth is negative).
// Inputs that are negative or not finite count as 0.
// An obstacle `obstacle_distance_m` from the transducer is drawn as a line; the bins that reach
// it (bin_reaches) are marked as spoiled.
ProfileGeometry profile_geometry(const ProfileInputs& in, const ProfileBoundary& water = {},
                                 std::optional<double> obstacle_distance_m = std::nullopt);

// What a label of the profile names, which also gives its colour.
enum class ProfileMark { adcp, boundary, clean, configured, profile, bottom_track, unreachable,
                         beyond_boundary, obstacle, beyond_obstacle };

// One label beside the water column: its text, the depth of the line (or the bins) it names
// and the depth its text is centred at. A label sits at its line where there is room; where
// lines lie closer than a label is high, labels keep their order and move apart as little as
// they can, and the drawing joins each moved label to its line.
struct ProfileLabel {
    std::string text;
    ProfileMark mark = ProfileMark::adcp;
    double line_m = 0.0;
    double at_m = 0.0;

    bool operator==(const ProfileLabel&) const = default;
};

// The labels of `g`, each `label_height_m` high in metres of its axis, none over another and
// none beyond half a label past either end of the axis. The ADCP's label gives its depth;
// the others give their distance from the ADCP ("Surface 80.0 m from ADCP"), since every line
// but the ADCP's stands for a length along the beams, which a depth axis does not show.
std::vector<ProfileLabel> profile_labels(const ProfileGeometry& g, double label_height_m);

// The tab's water column at the panel's ADCP depth, with the positions and ranges the tab
// computed for it.
ProfileInputs profile_inputs(const PanelPlan& panel, const TabPlan& tab, const TabResults& r);

// The orientation, boundary and clean range of the tab's water column, as far as the plan
// says where the water ends.
ProfileBoundary profile_boundary(const PanelPlan& panel, const TabPlan& tab, const TabResults& r);

// The geometry of the tab's water column: profile_inputs within profile_boundary.
ProfileGeometry tab_profile(const PanelPlan& panel, const TabPlan& tab, const TabResults& r);

}  // namespace kelpra
