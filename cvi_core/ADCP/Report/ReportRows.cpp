#include "ADCP/Report/ReportRows.h"

#include <sstream>

#include "ADCP/NumberText.h"

namespace {

std::string on_off(bool on) { return on ? "ON" : "OFF"; }

std::string whole(int v) { return std::to_string(v); }

// The display text of a list item, or the item's value where no list item has it.
template <class T>
std::string item(const T& value, std::initializer_list<std::pair<T, const char*>> items) {
    for (const auto& [v, text] : items) {
        if (v == value) return text;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        return number_text(value);
    }
}

constexpr const char* kOutputNames[15] = {
    "Beam Vel",       "Instrument Vel",  "Earth Vel",      "Amplitude",       "Correlation",
    "Beam Good Ping", "Earth Good Ping", "Ensemble",       "Ancillary",       "Bottom Track",
    "NMEA",           "WP Engineering",  "BT Engineering", "System Settings", "Range Tracking"};

}  // namespace

std::vector<ReportRow> deployment_rows(const PanelPlan& p) {
    return {
        {"Deployment Duration (Days)", whole(p.deployment_duration_days)},
        {"Ensemble Interval (s)", number_text(p.cei_s)},
        {"Salinity (ppt)", whole(p.salinity_ppt)},
        {"Backup Temperature (C)", whole(p.temperature_c)},
        {"ADCP Depth (m)", whole(p.adcp_depth_m)},
        {"Speed of Sound (m/s)", number_text(p.speed_of_sound_m_s)},
        {"Data Format", p.data_format},
        {"Coordinate Transform", p.coordinate_transform},
        {"Record To Internal SD Card", on_off(p.recording)},
        {"Battery Type", item(p.battery_capacity_wh, {std::pair{440, "Alkaline [440 W-Hr]"},
                                                      std::pair{2100, "Lithium [2100 W-Hr]"}})},
        {"Number of Batteries", whole(p.num_batteries)},
        {"Storage Size (GB)", whole(p.storage_gb)},
    };
}

std::vector<ReportRow> tab_setting_rows(const TabPlan& t) {
    const auto pulse = [](int code) {
        return item(code, {std::pair{1, "Broadband"}, std::pair{0, "Narrowband"},
                           std::pair{4, "Pulse-Coherent"}});
    };
    std::string outputs;
    for (std::size_t i = 0; i < t.output_flags.size(); ++i) {
        if (!t.output_flags[i]) continue;
        outputs += (outputs.empty() ? "" : ", ") + std::string(kOutputNames[i]);
    }
    // A feature that is off shows only that; its inputs change nothing.
    std::vector<ReportRow> rows = {{"Water Profile", on_off(t.cwpon)}};
    if (t.cwpon) {
        rows.insert(rows.end(), {
                                    {"First Bin Depth [Blank] (m)", number_text(t.cwpbl_m)},
                                    {"Bin Size (m)", number_text(t.cwpbs_m)},
                                    {"Number of Bins (bins)", whole(t.cwpbn)},
                                    {"Lag Length (m)", number_text(t.cwpbb_lag_m)},
                                    {"Pulse Type", pulse(t.cwpbb)},
                                    {"Pings to Average (pings)", whole(t.cwpp)},
                                    {"Time Between Average Pings (s)", number_text(t.cwptbp_s)},
                                });
    }
    rows.push_back({"Bottom Track", on_off(t.cbton)});
    if (t.cbton) {
        rows.insert(rows.end(), {
                                    {"Bottom Track Pulse Type", pulse(t.cbtbb)},
                                    {"Time After BT (s)", number_text(t.cbttbp_s)},
                                });
    }
    rows.push_back(
        {"Range Tracking", item(t.cwprt_mode, {std::pair{0, "Disable"}, std::pair{1, "Bin"},
                                               std::pair{2, "Pressure"}})});
    if (t.cwprt_mode != 0) {
        rows.insert(rows.end(), {
                                    {"Range Fraction", number_text(t.cwprt_range_fraction)},
                                    {"Minimum Bin", whole(t.cwprt_min_bin)},
                                    {"Maximum Bin", whole(t.cwprt_max_bin)},
                                });
    }
    rows.push_back({"Burst Mode", on_off(t.cbi)});
    if (t.cbi) {
        rows.insert(rows.end(), {
                                    {"Burst Interval (s)", number_text(t.cbi_burst_interval_s)},
                                    {"Number of Ensembles", whole(t.cbi_num_ens)},
                                    {"Interleave", whole(t.cbi_interleave)},
                                    {"Burst ID", whole(t.cbi_burst_id)},
                                });
    }
    rows.insert(
        rows.end(),
        {
            {"Recommend Setting", t.recommended_setup},
            {"Number of Beams", whole(t.beams)},
            {"Beam Diameter", item(t.beam_diameter_in,
                                   {std::pair{3.0, "3 inch"}, std::pair{2.0, "2 inch"},
                                    std::pair{1.35, "1.35 inch"}, std::pair{1.25, "1.25 inch"}})},
            {"Beam Angle", whole(t.beam_angle_deg)},
            {"Data Output", outputs.empty() ? "none" : outputs},
        });
    return rows;
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
