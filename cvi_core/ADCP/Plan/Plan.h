#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kelpra {

// A whole deployment as plain data: the deployment-wide settings and, in tab order, one
// record per subsystem tab. The window's document holds one plan, which its widgets show and
// every edit changes; a plan file holds one too.
//
// Member defaults are the start state of a new window and of a new default tab (the beam
// layout of a new tab depends on its code: see default_tab_plan).

// One subsystem tab.
struct TabPlan {
    std::string code = "2";  // subsystem code, "2" ... "E"

    // Water profile.
    bool cwpon = true;
    double cwpbl_m = 0.5;      // blank
    double cwpbs_m = 1.0;      // bin size
    int cwpbn = 30;            // number of bins
    int cwpbb = 1;             // eCWPBB_TransmitPulseType code of the pulse-type list
    double cwpbb_lag_m = 0.5;  // lag length
    int cwpp = 1;              // pings averaged per ensemble
    double cwptbp_s = 0.1;     // time between pings

    // Bottom track.
    bool cbton = false;
    int cbtbb = 1;           // item of the bottom-track pulse list: 1 broadband, 0 narrowband
    double cbttbp_s = 0.01;  // time between bottom-track pings

    // Range tracking.
    int cwprt_mode = 0;  // 0 off, 1 by bins, 2 by pressure
    double cwprt_range_fraction = 0.5;
    int cwprt_min_bin = 0;
    int cwprt_max_bin = 0;

    // Burst pinging.
    bool cbi = false;
    double cbi_burst_interval_s = 3600.0;
    int cbi_num_ens = 1024;
    int cbi_interleave = 0;
    int cbi_burst_id = 0;

    // Beams.
    int beams = 4;
    int beam_angle_deg = 20;        // 20, 0 or 30
    double beam_diameter_in = 3.0;  // list item: 3, 2, 1.35 or 1.25 inch

    std::string recommended_setup = "Default";  // name of the setup chosen in the list

    // Data output flags in CED order: Beam Vel, Instrument Vel, Earth Vel, Amplitude,
    // Correlation, Beam Good Ping, Earth Good Ping, Ensemble, Ancillary, Bottom Track, NMEA,
    // WP Engineering, BT Engineering, System Settings, Range Tracking.
    std::array<bool, 15> output_flags{true, true, true, true, true, true, true, true,
                                      true, true, true, true, true, true, true};

    bool operator==(const TabPlan&) const = default;
};

// The deployment-wide settings of the panel (the dark mode is a view preference, not part
// of a plan).
struct PanelPlan {
    int deployment_duration_days = 1;
    double cei_s = 1.0;  // ensemble interval
    int salinity_ppt = 35;
    int temperature_c = 10;
    int adcp_depth_m = 0;  // informative only
    double speed_of_sound_m_s = 1490.0;
    std::string data_format = "CVB";            // "CVB" or "PD0"
    std::string coordinate_transform = "Beam";  // "Beam", "Instrument", "Earth" or "Ship"
    bool recording = true;
    std::string subsystem_choice = "2";  // code selected in the subsystem list
    int battery_capacity_wh = 440;       // list item: 440 alkaline, 2100 lithium
    int num_batteries = 2;
    int storage_gb = 32;
    // Local start of the deployment, "2026-12-15T08:00"; empty: not set (the window then
    // starts at the next full hour).
    std::string deployment_start;
    bool sound_speed_calculated = false;  // the speed follows temperature, salinity and depth

    // Deployment facts. Texts are empty and positions absent while not set.
    std::string name;                     // deployment name
    std::string site;                     // where it is deployed
    std::optional<double> latitude_deg;   // north positive; used for depth to pressure
    std::optional<double> longitude_deg;  // east positive
    std::string serial;                   // instrument serial
    std::string notes;                    // free text
    double water_depth_m = 0.0;           // at the site; 0: unknown
    std::string orientation = "down";     // the transducers look "down" (seabed) or "up" (surface)
    double battery_reserve_pct = 10.0;    // battery energy the verdict keeps in hand, percent

    // The water the instrument will meet, each absent while not checked.
    std::optional<double> expected_current_m_s;  // the fastest expected current
    std::optional<double> wave_height_m;         // the largest waves: significant height
    std::optional<double> wave_period_s;         // and their peak period
    std::optional<double> obstacle_distance_m;   // a float or frame in the beams, along the vertical

    bool operator==(const PanelPlan&) const = default;
};

struct Plan {
    PanelPlan panel;
    std::vector<TabPlan> tabs;  // in tab order

    bool operator==(const Plan&) const = default;
};

// The configuration of a new tab for subsystem `code`: the member defaults with the beams
// of the code (one vertical beam at 0 degrees for "A" to "E", 2-inch transducers for "2", "6"
// and "A"). Any code is accepted; an unknown one gets the four-beam layout.
TabPlan default_tab_plan(const std::string& code);

// The name of the tab at `i` in texts about it: its caption ("[4] - 300 kHz"), and where
// another tab has the same caption also its position, counted from 1 ("tab 2, [4] - 300 kHz").
// An index past the tabs gives an empty text.
std::string tab_name(const Plan& plan, std::size_t i);

}  // namespace kelpra
