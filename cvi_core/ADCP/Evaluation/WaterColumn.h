#pragma once

#include <optional>
#include <string>

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// Where the water ends for one tab: the boundary the transducers look at (the surface when
// looking up, the seabed when looking down) and the bins that lie beyond what can be
// measured. Bin i (from 0) is centred at first bin + i x bin size from the transducer and
// ends half a bin further; a bin lies beyond a distance when its far edge does.
struct WaterColumn {
    std::optional<double> boundary_distance_m;  // transducer to the surface (up) or seabed (down)
    std::optional<double> clean_range_m;        // boundary distance x cos(beam angle)
    std::optional<int> bins_beyond_clean_range;
    std::optional<int> bins_beyond_boundary;
    int bins_beyond_predicted_range = 0;

    bool operator==(const WaterColumn&) const = default;
};

// True when the plan says where the water ends: a water depth is set, or the transducers
// look up (at the surface).
bool water_column_known(const PanelPlan& panel);

// Distance in m from the transducer to the boundary it looks at: the ADCP depth when looking
// up, water depth less ADCP depth (0 when the ADCP lies deeper) when looking down; absent
// while looking down with the water depth unknown.
std::optional<double> boundary_distance_m(const PanelPlan& panel);

// The range in m free of side-lobe echoes from a boundary `distance_m` away, for beams
// `beam_angle_deg` off the instrument axis: distance x cos(angle). A vertical beam has no
// side-lobe zone.
double clean_range_m(double distance_m, double beam_angle_deg);

// True when bin `i` (from 0) of bins of `bin_size_m` whose first is centred `first_bin_m`
// from the transducer ends beyond `limit_m`: the one rule by which the warnings and the
// profile diagram count bins beyond a range or a boundary.
bool bin_beyond(double first_bin_m, double bin_size_m, int i, double limit_m);

// Of `bins` bins of `bin_size_m` whose first is centred `first_bin_m` from the transducer,
// the number whose far edge lies beyond `limit_m`.
int bins_beyond(double first_bin_m, double bin_size_m, int bins, double limit_m);

// The most bins, at most `most`, whose far edges all lie within `limit_m`.
int bins_within(double first_bin_m, double bin_size_m, double limit_m, int most);

// The water column of `tab` with its `results`. With water profiling off no bin counts; all
// optionals stay empty while the water column is not known.
WaterColumn water_column(const PanelPlan& panel, const TabPlan& tab, const TabResults& results);

// A warning of bins that lie somewhere, in the tab's style: "*3 BINS LIE `where`; 27 BINS
// WOULD FIT".
std::string bins_warning(int beyond, const std::string& where, int fit);

// The number of bins that end at the clean range, within the bin box's range; absent while
// the clean range is unknown or water profiling is off.
std::optional<int> fit_bins(const PanelPlan& panel, const TabPlan& tab, const TabResults& results);

// Warnings about the water column for a tab's errors: bins in the side-lobe zone, bins past
// the boundary and bottom track that cannot reach the seabed. Empty while the water column
// is not known.
std::string water_column_warnings(const PanelPlan& panel, const TabPlan& tab,
                                  const TabResults& results);

// The warning shown beside the profile: bins beyond the predicted water-profile range.
// Empty when there are none or water profiling is off.
std::string predicted_range_warning(const TabPlan& tab, const TabResults& results);

}  // namespace kelpra
