#include "ADCP/Report/ReportRows.h"

#include <sstream>

#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/Settings.h"

namespace kelpra {

namespace {

std::string on_off(bool on) { return on ? "ON" : "OFF"; }

std::string whole(int v) { return std::to_string(v); }

// The text the form's list shows for a tab's or the panel's value.
template <class T>
std::string item(const char* key, bool in_tab, const T& value) {
    return choice_label(*find_setting(key, in_tab), value);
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
        {"Battery Type", item("battery_capacity_wh", false, double(p.battery_capacity_wh))},
        {"Number of Batteries", whole(p.num_batteries)},
        {"Storage Size (GB)", whole(p.storage_gb)},
    };
}

std::vector<ReportRow> tab_setting_rows(const TabPlan& t) {
    std::string outputs;
    for (std::size_t i = 0; i < t.output_flags.size(); ++i) {
        if (!t.output_flags[i]) continue;
        outputs += (outputs.empty() ? "" : ", ") + std::string(kOutputNames[i]);
    }
    // A feature that is off shows only that; its inputs change nothing. What applies is what
    // the forms enable.
    const auto applies = [&t](const char* key) { return tab_setting_applies(t, key); };
    std::vector<ReportRow> rows = {{"Water Profile", on_off(t.cwpon)}};
    if (applies("cwpbs_m")) {
        rows.insert(rows.end(), {
                                    {"First Bin Depth [Blank] (m)", number_text(t.cwpbl_m)},
                                    {"Bin Size (m)", number_text(t.cwpbs_m)},
                                    {"Number of Bins (bins)", whole(t.cwpbn)},
                                    {"Lag Length (m)", number_text(t.cwpbb_lag_m)},
                                    {"Pulse Type", item("cwpbb", true, double(t.cwpbb))},
                                    {"Pings to Average (pings)", whole(t.cwpp)},
                                    {"Time Between Average Pings (s)", number_text(t.cwptbp_s)},
                                });
    }
    rows.push_back({"Bottom Track", on_off(t.cbton)});
    if (applies("cbttbp_s")) {
        rows.insert(rows.end(),
                    {
                        {"Bottom Track Pulse Type", item("cbtbb", true, double(t.cbtbb))},
                        {"Time After BT (s)", number_text(t.cbttbp_s)},
                    });
    }
    rows.push_back({"Range Tracking", item("cwprt_mode", true, double(t.cwprt_mode))});
    if (applies("cwprt_range_fraction")) {
        rows.push_back({"Range Fraction", number_text(t.cwprt_range_fraction)});
    }
    if (applies("cwprt_min_bin")) {
        rows.insert(rows.end(), {
                                    {"Minimum Bin", whole(t.cwprt_min_bin)},
                                    {"Maximum Bin", whole(t.cwprt_max_bin)},
                                });
    }
    rows.push_back({"Burst Mode", on_off(t.cbi)});
    if (applies("cbi_burst_interval_s")) {
        rows.insert(rows.end(), {
                                    {"Burst Interval (s)", number_text(t.cbi_burst_interval_s)},
                                    {"Number of Ensembles", whole(t.cbi_num_ens)},
                                    {"Interleave", whole(t.cbi_interleave)},
                                    {"Burst ID", whole(t.cbi_burst_id)},
                                });
    }
    rows.insert(rows.end(),
                {
                    {"Recommend Setting", t.recommended_setup},
                    {"Number of Beams", whole(t.beams)},
                    {"Beam Diameter", item("beam_diameter_in", true, t.beam_diameter_in)},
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

}  // namespace kelpra
