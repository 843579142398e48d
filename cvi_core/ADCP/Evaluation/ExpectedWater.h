#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// The water a tab's pings will meet: the expected current, the orbital velocity of the
// expected waves and an obstacle in the beams, against what the tab measures.

struct ExpectedWater {
    // The horizontal orbital velocity of the waves at the measured bin where it is largest;
    // absent unless the wave height, the wave period and the water depth are all set.
    std::optional<double> wave_orbital_m_s;
    // The expected current plus the wave orbital velocity; absent while neither is checked.
    std::optional<double> max_water_velocity_m_s;
    // Bins whose far edge reaches the obstacle; absent without an obstacle.
    std::optional<int> bins_beyond_obstacle;

    bool operator==(const ExpectedWater&) const = default;
};

// True when bin `i` (from 0) of bins of `bin_size_m` whose first is centred `first_bin_m` from
// the transducer reaches `limit_m`: its far edge lies there or beyond. An obstacle spoils the
// bin it lies in, the warnings and the profile drawing alike.
bool bin_reaches(double first_bin_m, double bin_size_m, int i, double limit_m);

// The water `tab` with its `results` will meet. With water profiling off nothing is measured
// and everything stays absent.
ExpectedWater expected_water(const PanelPlan& panel, const TabPlan& tab, const TabResults& results);

// True when the fastest water the tab's pings see exceeds its maximum velocity (equal is
// not faster).
bool water_too_fast(const ExpectedWater& water, const TabResults& results);

// Height above the seabed, m, of the centre of the measured bin nearest the surface and still
// in the water (bins past the surface are skipped; the first bin when all are). Absent while
// the water depth is unknown or water profiling is off.
std::optional<double> highest_bin_height_m(const PanelPlan& panel, const TabPlan& tab,
                                           double first_bin_m);

// The tab's warnings about the water it will meet: velocities that would wrap, bins at or
// beyond the obstacle. Empty when all is well.
std::string expected_water_warnings(const PanelPlan& panel, const TabPlan& tab,
                                    const TabResults& results);

// One expected condition as the answers and the report name it: {"Expected current",
// "1.2 m/s"}.
struct ExpectedCondition {
    std::string name;
    std::string value;
};

// The conditions the panel expects, those set only: the current, the waves, the obstacle.
std::vector<ExpectedCondition> expected_conditions(const PanelPlan& panel);

// The same in a line: "Expected current 1.2 m/s; expected waves 2 m high, 8 s period;
// obstacle 12 m from the ADCP."; empty when none is set.
std::string expected_conditions_text(const PanelPlan& panel);

// The verdict's cautions for `plan` with its tabs' `results` in tab order: each tab whose
// velocities would wrap, then alkaline packs in cold water.
std::vector<std::string> plan_cautions(const Plan& plan, const std::vector<TabResults>& results);

// The caution about alkaline packs in water colder than 10 degrees C, with the reserve advised
// when the plan keeps less; empty for lithium packs or warmer water.
std::string cold_water_caution(const PanelPlan& panel);

}  // namespace kelpra
