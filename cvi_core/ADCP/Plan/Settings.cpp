#include "ADCP/Plan/Settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanFile.h"

namespace kelpra {

namespace {

namespace L = plan_limits;
using K = SettingKind;

SettingChoice number(double v, const char* label) { return {v, nullptr, label}; }
SettingChoice text(const char* v, const char* label) { return {0, v, label}; }

std::vector<SettingChoice> pulse_types(bool coherent) {
    std::vector<SettingChoice> out{number(1, "Broadband"), number(0, "Narrowband")};
    if (coherent) out.push_back(number(4, "Pulse-Coherent"));
    return out;
}

std::vector<Setting> catalogue() {
    std::vector<Setting> all = {
        // The panel's System Settings.
        {"cei_s",
         false,
         "System Settings",
         "Ensemble Interval (s)",
         "s",
         K::Decimal,
         L::cei_s,
         1,
         {},
         "CEI",
         "ceiDoubleSpinBox",
         "Ensemble Interval"},
        {"salinity_ppt",
         false,
         "System Settings",
         "Salinity (ppt)",
         "ppt",
         K::Whole,
         L::salinity_ppt,
         1,
         {},
         "CWS",
         "cwsSpinBox",
         "Salinity"},
        {"temperature_c",
         false,
         "System Settings",
         "Backup Temperature (C)",
         "C",
         K::Whole,
         L::temperature_c,
         1,
         {},
         "CWT",
         "cwtSpinBox",
         "Temperature"},
        {"adcp_depth_m",
         false,
         "System Settings",
         "ADCP Depth (m)",
         "m",
         K::Whole,
         L::adcp_depth_m,
         1,
         {},
         "CTD",
         "ctdSpinBox",
         "ADCP Depth"},
        {"speed_of_sound_m_s",
         false,
         "System Settings",
         "Speed of Sound (m/s)",
         "m/s",
         K::Decimal,
         L::speed_of_sound_m_s,
         1,
         {},
         "CWSS",
         "speedOfSoundSpinBox",
         "Speed of Sound"},
        {"sound_speed_calculated",
         false,
         "System Settings",
         "Calculate",
         "",
         K::Flag,
         {},
         1,
         {},
         "",
         "",
         "Calculate"},
        // Data.
        {"data_format",
         false,
         "Data",
         "Data Format",
         "",
         K::Choice,
         {},
         1,
         {text("CVB", "CVB"), text("PD0", "PD0")},
         "CEOUTPUT",
         "dataFormatComboBox",
         "Data Format"},
        {"coordinate_transform",
         false,
         "Data",
         "Coordinate Transform",
         "",
         K::Choice,
         {},
         1,
         {text("Beam", "Beam"), text("Instrument", "Instrument"), text("Earth", "Earth"),
          text("Ship", "Ship")},
         "",
         "coordinateTransformComboBox",
         "Coordinate Transform"},
        {"recording",
         false,
         "Data",
         "Record To Internal SD Card",
         "",
         K::Flag,
         {},
         1,
         {},
         "CERECORD",
         "cerecordCheckBox",
         "Recording"},
        // Subsystem Configurations.
        {"subsystem_choice",
         false,
         "Subsystem Configurations",
         "Subsystem",
         "",
         K::Choice,
         {},
         1,
         {text("2", "2 - 1200kHz"), text("3", "3 - 600kHz"), text("4", "4 - 300kHz"),
          text("6", "6 - 1200kHz 45 degree offset"), text("7", "7 - 600kHz 45 degree offset"),
          text("8", "8 - 300kHz 45 degree offset"), text("A", "A - 1200kHz Vertical"),
          text("B", "B - 600kHz Vertical"), text("C", "C - 300kHz Vertical"),
          text("D", "D - 150kHz Vertical"), text("E", "E - 75kHz Vertical")},
         "",
         "subsystemComboBox",
         "Subsystem"},
        // Deployment.
        {"deployment_duration_days",
         false,
         "Deployment",
         "Deployment Duration (Days)",
         "days",
         K::Whole,
         L::deployment_duration_days,
         1,
         {},
         "",
         "deploymentDurationSpinBox",
         "Deployment Duration"},
        {"battery_capacity_wh",
         false,
         "Deployment",
         "Battery Type",
         "",
         K::Choice,
         {},
         1,
         {number(440, "Alkaline [440 W-Hr]"), number(2100, "Lithium [2100 W-Hr]")},
         "",
         "batteryTypeComboBox",
         "Battery Type"},
        {"num_batteries",
         false,
         "Deployment",
         "Number of Batteries",
         "",
         K::Whole,
         L::num_batteries,
         1,
         {},
         "",
         "numBatteriesSpinBox",
         "Number of Batteries"},
        {"storage_gb",
         false,
         "Deployment",
         "Storage Size (GB)",
         "GB",
         K::Whole,
         L::storage_gb,
         32,
         {},
         "",
         "storageSizeSpinBox",
         "Storage Size"},
        {"deployment_start",
         false,
         "Deployment",
         "Deployment Start",
         "",
         K::Start,
         {},
         1,
         {},
         "",
         "",
         "Deployment Start"},
        {"name",
         false,
         "Deployment",
         "Name",
         "",
         K::Text,
         {0, double(L::kLongestFact), 0},
         1,
         {},
         "",
         "",
         "Name"},
        {"site",
         false,
         "Deployment",
         "Site",
         "",
         K::Text,
         {0, double(L::kLongestFact), 0},
         1,
         {},
         "",
         "",
         "Site"},
        {"latitude_deg",
         false,
         "Deployment",
         "Latitude (deg)",
         "deg",
         K::Position,
         L::latitude_deg,
         1,
         {},
         "",
         "",
         "Latitude"},
        {"longitude_deg",
         false,
         "Deployment",
         "Longitude (deg)",
         "deg",
         K::Position,
         L::longitude_deg,
         1,
         {},
         "",
         "",
         "Longitude"},
        {"serial",
         false,
         "Deployment",
         "Serial",
         "",
         K::Text,
         {0, double(L::kLongestFact), 0},
         1,
         {},
         "",
         "",
         "Serial"},
        {"water_depth_m",
         false,
         "Deployment",
         "Water Depth (m)",
         "m",
         K::Decimal,
         L::water_depth_m,
         1,
         {},
         "",
         "",
         "Water Depth"},
        {"orientation",
         false,
         "Deployment",
         "Orientation",
         "",
         K::Choice,
         {},
         1,
         {text("down", "Down (seabed)"), text("up", "Up (surface)")},
         "",
         "",
         "Orientation"},
        {"battery_reserve_pct",
         false,
         "Deployment",
         "Battery Reserve (%)",
         "%",
         K::Decimal,
         L::battery_reserve_pct,
         1,
         {},
         "",
         "",
         "Battery Reserve"},
        {"expected_current_m_s",
         false,
         "Deployment",
         "Expected Current (m/s)",
         "m/s",
         K::Position,
         L::expected_current_m_s,
         1,
         {},
         "",
         "",
         "Expected Current",
         false,
         false,
         "The fastest current expected at the site; empty: not checked. Each subsystem's maximum velocity must exceed it, waves added."},
        {"wave_height_m",
         false,
         "Deployment",
         "Wave Height (m)",
         "m",
         K::Position,
         L::wave_height_m,
         1,
         {},
         "",
         "",
         "Wave Height",
         false,
         false,
         "Significant height of the largest expected waves; empty: not checked. Their orbital velocity needs the period and the water depth."},
        {"wave_period_s",
         false,
         "Deployment",
         "Wave Period (s)",
         "s",
         K::Position,
         L::wave_period_s,
         1,
         {},
         "",
         "",
         "Wave Period",
         false,
         false,
         "Peak period of the largest expected waves; empty: not checked."},
        {"obstacle_distance_m",
         false,
         "Deployment",
         "Obstacle Distance (m)",
         "m",
         K::Position,
         L::obstacle_distance_m,
         1,
         {},
         "",
         "",
         "Obstacle Distance",
         false,
         false,
         "Distance along the vertical from the ADCP to a float or frame in the beams; empty: none. Bins at or beyond it are spoiled."},
        {"notes",
         false,
         "Deployment",
         "Notes",
         "",
         K::Text,
         {0, double(L::kLongestNotes), 0},
         1,
         {},
         "",
         "",
         "Notes"},

        // A tab's Water Profile.
        {"cwpon",
         true,
         "Water Profile",
         "ON or OFF",
         "",
         K::Flag,
         {},
         1,
         {},
         "CWPON",
         "cwponCheckBox",
         "Water Profile"},
        {"cwpbl_m",
         true,
         "Water Profile",
         "First Bin Depth [Blank] (m)",
         "m",
         K::Decimal,
         L::cwpbl_m,
         0.25,
         {},
         "CWPBL",
         "cwpblDoubleSpinBox",
         "Blank",
         true},
        {"cwpbs_m",
         true,
         "Water Profile",
         "Bin Size (m)",
         "m",
         K::Decimal,
         L::cwpbs_m,
         0.1,
         {},
         "CWPBS",
         "cwpbsDoubleSpinBox",
         "Bin Size",
         true},
        {"cwpbn",
         true,
         "Water Profile",
         "Number of Bins (bins)",
         "bins",
         K::Whole,
         L::cwpbn,
         1,
         {},
         "CWPBN",
         "cwpbnSpinBox",
         "Number of Bins",
         true},
        {"cwpbb_lag_m",
         true,
         "Water Profile",
         "Lag Length (m)",
         "m",
         K::Decimal,
         L::cwpbb_lag_m,
         0.05,
         {},
         "CWPBB",
         "cwpbbDoubleSpinBox",
         "Lag Length",
         true},
        {"cwpbb",
         true,
         "Water Profile",
         "Pulse Type",
         "",
         K::Choice,
         {},
         1,
         pulse_types(true),
         "CWPBB",
         "cwpbbComboBox",
         "Pulse Type",
         true},
        {"cwpp",
         true,
         "Water Profile",
         "Pings to Average (pings)",
         "pings",
         K::Whole,
         L::cwpp,
         1,
         {},
         "CWPP",
         "cwppSpinBox",
         "Pings to Average",
         true},
        {"cwptbp_s",
         true,
         "Water Profile",
         "Time Between Average Pings (s)",
         "s",
         K::Decimal,
         L::cwptbp_s,
         0.1,
         {},
         "CWPTBP",
         "cwptbpDoubleSpinBox",
         "Time Between Pings",
         true},
        // Bottom Track.
        {"cbton",
         true,
         "Bottom Track",
         "ON or OFF",
         "",
         K::Flag,
         {},
         1,
         {},
         "CBTON",
         "cbtonCheckBox",
         "Bottom Track"},
        {"cbtbb",
         true,
         "Bottom Track",
         "Pulse Type",
         "",
         K::Choice,
         {},
         1,
         pulse_types(false),
         "CBTBB",
         "cbtbbComboBox",
         "Bottom Track Pulse Type",
         true},
        {"cbttbp_s",
         true,
         "Bottom Track",
         "Time After BT (s)",
         "s",
         K::Decimal,
         L::cbttbp_s,
         1.0,
         {},
         "CBTTBP",
         "cbttbpDoubleSpinBox",
         "Time After BT",
         true},
        // Range Tracking.
        {"cwprt_mode",
         true,
         "Range Tracking",
         "Range Tracking",
         "",
         K::Choice,
         {},
         1,
         {number(0, "Disable"), number(1, "Bin"), number(2, "Pressure")},
         "CWPRT",
         "rangeTrackingComboBox",
         "Range Tracking"},
        {"cwprt_range_fraction",
         true,
         "Range Tracking",
         "Range Fraction",
         "",
         K::Decimal,
         L::cwprt_range_fraction,
         1.0,
         {},
         "CWPRT",
         "cwprtRangeFractionSpinBox",
         "Range Fraction",
         true},
        {"cwprt_min_bin",
         true,
         "Range Tracking",
         "Minimum Bin",
         "",
         K::Whole,
         L::cwprt_bin,
         1,
         {},
         "CWPRT",
         "cwprtMinBinSpinBox",
         "Minimum Bin",
         true},
        {"cwprt_max_bin",
         true,
         "Range Tracking",
         "Maximum Bin",
         "",
         K::Whole,
         L::cwprt_bin,
         1,
         {},
         "CWPRT",
         "cwprtMaxBinSpinBox",
         "Maximum Bin",
         true},
        // Burst.
        {"cbi",
         true,
         "Burst",
         "Burst Mode ON or OFF",
         "",
         K::Flag,
         {},
         1,
         {},
         "CBI",
         "cbiEnabledCheckBox",
         "Burst Mode"},
        {"cbi_burst_interval_s",
         true,
         "Burst",
         "Burst Interval (s)",
         "s",
         K::Decimal,
         L::cbi_burst_interval_s,
         1.0,
         {},
         "CBI",
         "cbiBurstIntervalDoubleSpinBox",
         "Burst Interval",
         true},
        {"cbi_num_ens",
         true,
         "Burst",
         "Number of Ensembles",
         "",
         K::Whole,
         L::cbi_num_ens,
         128,
         {},
         "CBI",
         "cbiNumEnsSpinBox",
         "Number of Ensembles",
         true},
        {"cbi_interleave",
         true,
         "Burst",
         "Interleave",
         "",
         K::Whole,
         L::cbi_interleave,
         1,
         {},
         "CBI",
         "cbiInterleaveSpinBox",
         "Interleave",
         true},
        // Typed by hand: it renumbers nothing.
        {"cbi_burst_id",
         true,
         "Burst",
         "Burst ID",
         "",
         K::Whole,
         L::cbi_burst_id,
         1,
         {},
         "CBI",
         "cbiBurstIdSpinBox",
         "Burst ID"},
        // Recommended setups and beams.
        {"recommended_setup",
         true,
         "Recommend Setting",
         "Recommend Setting",
         "",
         K::Choice,
         {},
         1,
         {text("Default", "Default"), text("Seafloor Mount", "Seafloor Mount"),
          text("Moving Boat", "Moving Boat"), text("WM1", "General Purpose [WM1]"),
          text("WM5", "Shallow Slow-Moving [WM5]"), text("WM8", "Shallow [WM8]"),
          text("Waves", "Waves"), text("DVL", "DVL")},
         "",
         "recommendCfgComboBox",
         "Recommend Setting",
         false,
         true},
        {"beams",
         true,
         "Beams",
         "Number of Beams",
         "",
         K::Whole,
         L::beams,
         1,
         {},
         "",
         "numBeamsSpinBox",
         "Number of Beams",
         true},
        {"beam_diameter_in",
         true,
         "Beams",
         "Beam Diameter",
         "in",
         K::Choice,
         {},
         1,
         {number(3.0, "3 inch"), number(2.0, "2 inch"), number(1.35, "1.35 inch"),
          number(1.25, "1.25 inch")},
         "",
         "beamDiaComboBox",
         "Beam Diameter",
         true},
        {"beam_angle_deg",
         true,
         "Beams",
         "Beam Angle",
         "deg",
         K::Choice,
         {},
         1,
         {number(20, "20"), number(0, "0"), number(30, "30")},
         "",
         "beamAngleComboBox",
         "Beam Angle",
         true},
    };
    // The fifteen data output flags, in the order of the CED command.
    static const char* const flags[][3] = {
        {"output_flags.beam_vel", "Beam Vel", "cedBeamVelCheckBox"},
        {"output_flags.instrument_vel", "Instrument Vel", "cedInstrVelCheckBox"},
        {"output_flags.earth_vel", "Earth Vel", "cedEarthVelCheckBox"},
        {"output_flags.amplitude", "Amplitude", "cedAmpCheckBox"},
        {"output_flags.correlation", "Correlation", "cedCorrCheckBox"},
        {"output_flags.beam_good_ping", "Beam Good Ping", "cedBeamGoodPingCheckBox"},
        {"output_flags.earth_good_ping", "Earth Good Ping", "cedEarthGoodPingCheckBox"},
        {"output_flags.ensemble", "Ensemble", "cedEnsCheckBox"},
        {"output_flags.ancillary", "Ancillary", "cedAncCheckBox"},
        {"output_flags.bottom_track", "Bottom Track", "cedBtCheckBox"},
        {"output_flags.nmea", "NMEA", "cedNmeaCheckBox"},
        {"output_flags.wp_engineering", "WP Engineering", "cedWpEngCheckBox"},
        {"output_flags.bt_engineering", "BT Engineering", "cedBtEngCheckBox"},
        {"output_flags.system_settings", "System Settings", "cedSysSettingCheckBox"},
        {"output_flags.range_tracking", "Range Tracking", "cedRangeTrackingCheckBox"},
    };
    for (const auto& f : flags) {
        all.push_back(
            {f[0], true, "Data Output", f[1], "", K::Flag, {}, 1, {}, "CED", f[2], f[1], true});
    }
    return all;
}

const char* kind_name(SettingKind kind) {
    switch (kind) {
        case K::Whole:
            return "whole";
        case K::Decimal:
            return "decimal";
        case K::Flag:
            return "flag";
        case K::Choice:
            return "choice";
        case K::Text:
            return "text";
        case K::Position:
            return "position";
        case K::Start:
            return "start";
    }
    return "";
}

using CatalogueJson = nlohmann::ordered_json;

// The value of `key` ("a.b" for a nested one) in a plan file object; null when absent.
CatalogueJson value_at(const CatalogueJson& object, std::string_view key) {
    const CatalogueJson* at = &object;
    while (true) {
        const auto dot = key.find('.');
        const auto it = at->find(std::string(key.substr(0, dot)));
        if (it == at->end()) return nullptr;
        if (dot == std::string_view::npos) return *it;
        at = &*it;
        key.remove_prefix(dot + 1);
    }
}

// The default of a key a plan file holds only when it differs from it; null for a position
// or a start, which are not set by default.
CatalogueJson later_default(std::string_view key) {
    const PanelPlan d;
    if (key == "sound_speed_calculated") return d.sound_speed_calculated;
    if (key == "water_depth_m") return d.water_depth_m;
    if (key == "orientation") return d.orientation;
    if (key == "battery_reserve_pct") return d.battery_reserve_pct;
    if (key == "name" || key == "site" || key == "serial" || key == "notes") return "";
    return nullptr;
}

// The settings of the panel (`tab` absent) or of a tab whose plan file objects `from` and
// `to` differ.
std::vector<SettingChange> changes_between(std::optional<std::size_t> tab,
                                           const CatalogueJson& from, const CatalogueJson& to) {
    std::vector<SettingChange> out;
    for (const Setting& s : settings_catalogue()) {
        if (s.in_tab != tab.has_value()) continue;
        const CatalogueJson after = value_at(to, s.key);
        if (value_at(from, s.key) != after) out.push_back({tab, s.key, after.dump()});
    }
    return out;
}

}  // namespace

const std::vector<Setting>& settings_catalogue() {
    static const std::vector<Setting> all = catalogue();
    return all;
}

const Setting* find_setting(std::string_view key, bool in_tab) {
    for (const Setting& s : settings_catalogue()) {
        if (s.in_tab == in_tab && key == s.key) return &s;
    }
    return nullptr;
}

std::string choice_label(const Setting& setting, double value) {
    for (const SettingChoice& c : setting.choices) {
        if (!c.text && c.number == value) return c.label;
    }
    return whole_or_number_text(value);
}

std::string choice_label(const Setting& setting, const std::string& value) {
    for (const SettingChoice& c : setting.choices) {
        if (c.text && value == c.text) return c.label;
    }
    return value;
}

std::string settings_json(const std::function<std::string(const std::string&)>& tooltip) {
    // Defaults as a new plan's file holds them: the panel's of the start state, a tab's of a
    // new tab (its beams follow its code; these are those of the first code).
    Plan plan;
    plan.tabs.push_back(default_tab_plan(plan_limits::subsystem_codes[0]));
    const CatalogueJson file = plan_document(plan);
    CatalogueJson out = CatalogueJson::object();
    out["panel"] = CatalogueJson::array();
    out["tab"] = CatalogueJson::array();
    for (const Setting& s : settings_catalogue()) {
        CatalogueJson j = CatalogueJson::object();
        j["key"] = s.key;
        j["group"] = s.group;
        j["label"] = s.label;
        j["unit"] = s.unit;
        j["kind"] = kind_name(s.kind);
        if (s.kind == K::Whole || s.kind == K::Decimal || s.kind == K::Position) {
            j["minimum"] = s.limits.minimum;
            j["maximum"] = s.limits.maximum;
            j["decimals"] = s.limits.decimals;
            j["step"] = s.step;
        }
        if (s.kind == K::Text) j["longest"] = s.limits.maximum;
        if (s.kind == K::Choice) {
            CatalogueJson choices = CatalogueJson::array();
            for (const SettingChoice& c : s.choices) {
                choices.push_back(
                    {{"value", c.text ? CatalogueJson(c.text) : CatalogueJson(c.number)},
                     {"label", c.label}});
            }
            j["choices"] = choices;
        }
        j["default"] = value_at(s.in_tab ? file["tabs"][0] : file["panel"], s.key);
        if (j["default"].is_null()) j["default"] = later_default(s.key);
        j["command"] = s.command;
        j["tooltip"] = *s.tooltip                ? std::string(s.tooltip)
                       : tooltip && *s.command ? tooltip(s.command)
                                               : std::string();
        j["widget"] = s.widget;
        j["edit"] = s.edit;
        j["renumbers_bursts"] = s.renumbers_bursts;
        j["waits_for_edit"] = s.waits_for_edit;
        out[s.in_tab ? "tab" : "panel"].push_back(j);
    }
    return out.dump(2, ' ', false, CatalogueJson::error_handler_t::replace) + "\n";
}

std::vector<SettingChange> panel_changes(const PanelPlan& from, const PanelPlan& to) {
    if (from == to) return {};
    return changes_between(std::nullopt, plan_document({from, {}})["panel"],
                           plan_document({to, {}})["panel"]);
}

std::vector<SettingChange> tab_changes(std::size_t tab, const TabPlan& from, const TabPlan& to) {
    if (from == to) return {};
    const CatalogueJson both = plan_document({{}, {from, to}});
    return changes_between(tab, both["tabs"][0], both["tabs"][1]);
}
}  // namespace kelpra
