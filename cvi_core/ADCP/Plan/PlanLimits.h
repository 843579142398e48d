#pragma once

#include <array>
#include <string>

namespace kelpra {

// What each widget of the deployment panel and of a subsystem tab can hold: the range and
// decimals of every spin box and the item values of every list, as the forms and the lists
// of the window have them. A plan read from a file is brought within these limits so that it
// equals what the window would show.

// Range of a spin box; `decimals` is 0 for a whole-number box.
struct SpinLimits {
    double minimum;
    double maximum;
    int decimals;
};

namespace plan_limits {

// Deployment panel.
inline constexpr SpinLimits deployment_duration_days{1, 9999, 0};
inline constexpr SpinLimits cei_s{0.0, 99999.99, 2};
inline constexpr SpinLimits salinity_ppt{0, 99, 0};
inline constexpr SpinLimits temperature_c{-100, 100, 0};
inline constexpr SpinLimits adcp_depth_m{0, 10000, 0};
inline constexpr SpinLimits speed_of_sound_m_s{1.0, 20000.0, 2};
inline constexpr SpinLimits num_batteries{0, 99, 0};
inline constexpr SpinLimits storage_gb{0, 99999, 0};

// Deployment facts of the panel's "Deployment" box.
inline constexpr SpinLimits latitude_deg{-90.0, 90.0, 6};
inline constexpr SpinLimits longitude_deg{-180.0, 180.0, 6};
inline constexpr SpinLimits water_depth_m{0.0, 11000.0, 1};
inline constexpr SpinLimits battery_reserve_pct{0.0, 90.0, 0};
inline constexpr SpinLimits expected_current_m_s{0.0, 20.0, 2};
inline constexpr SpinLimits wave_height_m{0.0, 30.0, 2};
inline constexpr SpinLimits wave_period_s{0.0, 30.0, 1};
inline constexpr SpinLimits obstacle_distance_m{0.0, 11000.0, 2};
inline constexpr std::array<const char*, 2> orientations{"down", "up"};
// Longest name, site or serial, and longest notes, in characters; a plan file holds at most
// four bytes of UTF-8 per character.
inline constexpr std::size_t kLongestFact = 200;
inline constexpr std::size_t kLongestNotes = 20000;
inline constexpr std::size_t kUtf8BytesPerCharacter = 4;

// Subsystem tab.
inline constexpr SpinLimits cwpbl_m{0.0, 99.99, 2};
inline constexpr SpinLimits cwpbs_m{0.01, 200.0, 2};
inline constexpr SpinLimits cwpbn{1, 200, 0};
inline constexpr SpinLimits cwpbb_lag_m{0.0, 99.99, 3};
inline constexpr SpinLimits cwpp{0, 500, 0};
inline constexpr SpinLimits cwptbp_s{0.0, 99.99, 2};
inline constexpr SpinLimits cbttbp_s{0.0, 99.99, 2};
inline constexpr SpinLimits cwprt_range_fraction{0.0, 99.99, 2};
inline constexpr SpinLimits cwprt_bin{0, 99, 0};  // minimum and maximum bin alike
inline constexpr SpinLimits cbi_burst_interval_s{0.0, 86400.0, 2};
inline constexpr SpinLimits cbi_num_ens{0, 5000, 0};
inline constexpr SpinLimits cbi_interleave{0, 99, 0};
inline constexpr SpinLimits cbi_burst_id{0, 255, 0};
inline constexpr SpinLimits beams{1, 4, 0};

// Item values of the lists, in list order.
inline constexpr std::array<const char*, 11> subsystem_codes{"2", "3", "4", "6", "7", "8",
                                                             "A", "B", "C", "D", "E"};
inline constexpr std::array<const char*, 2> data_formats{"CVB", "PD0"};
inline constexpr std::array<const char*, 4> coordinate_transforms{"Beam", "Instrument", "Earth",
                                                                  "Ship"};
inline constexpr std::array<int, 2> battery_capacities_wh{440, 2100};
inline constexpr std::array<int, 3> cwpbb_codes{1, 0, 4};  // broadband, narrowband, pulse-coherent
inline constexpr std::array<int, 2> cbtbb_codes{1, 0};     // broadband, narrowband
inline constexpr std::array<int, 3> cwprt_modes{0, 1, 2};  // off, by bins, by pressure
inline constexpr std::array<int, 3> beam_angles_deg{20, 0, 30};
inline constexpr std::array<double, 4> beam_diameters_in{3.0, 2.0, 1.35, 1.25};
inline constexpr std::array<const char*, 8> recommended_setups{
    "Default", "Seafloor Mount", "Moving Boat", "WM1", "WM5", "WM8", "Waves", "DVL"};

}  // namespace plan_limits

// The value a decimal spin box with `limits` holds after being given `v`: rounded to its
// decimals (halves away from zero, judged on the exact binary value: 0.125 gives 0.13) and
// then kept within its range. A value that is not a number gives the maximum, as the box does.
double widget_value(double v, const SpinLimits& limits);

// The value a whole-number spin box with `limits` holds after being given `v`.
int widget_value(int v, const SpinLimits& limits);

// True when `code` is one of the subsystem codes of the list.
bool is_subsystem_code(const std::string& code);

}  // namespace kelpra
