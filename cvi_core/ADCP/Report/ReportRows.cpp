#include "ADCP/Report/ReportRows.h"

#include <sstream>
#include <string_view>
#include <type_traits>

#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/Settings.h"

namespace kelpra {

namespace {

std::string on_off(bool on) { return on ? "ON" : "OFF"; }

// The value of `s` as a row shows it: a switch ON or OFF, a list's item as the list shows it
// (a recommended setup by its short name), a number in the number-text rule.
std::string value_text(const Setting& s, const PanelPlan& panel, const TabPlan& tab) {
    const bool item = s.kind == SettingKind::Choice;
    return with_value(s, panel, tab, [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
            return on_off(v);
        } else if constexpr (std::is_same_v<V, int>) {
            return item ? choice_label(s, double(v)) : std::to_string(v);
        } else if constexpr (std::is_same_v<V, double>) {
            return item ? choice_label(s, v) : number_text(v);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return item && std::string_view(s.key) != "recommended_setup" ? choice_label(s, v) : v;
        } else {
            return v ? number_text(*v) : std::string();
        }
    });
}

// The panel's settings a printed plan shows, in its order.
constexpr const char* kDeploymentRows[] = {"deployment_duration_days",
                                           "cei_s",
                                           "salinity_ppt",
                                           "temperature_c",
                                           "adcp_depth_m",
                                           "speed_of_sound_m_s",
                                           "data_format",
                                           "coordinate_transform",
                                           "recording",
                                           "battery_capacity_wh",
                                           "num_batteries",
                                           "storage_gb"};

}  // namespace

std::vector<ReportRow> deployment_rows(const PanelPlan& p) {
    std::vector<ReportRow> rows;
    const TabPlan no_tab;
    for (const char* key : kDeploymentRows) {
        const Setting& s = *find_setting(key, false);
        rows.push_back({setting_name(s), value_text(s, p, no_tab)});
    }
    return rows;
}

std::vector<ReportRow> tab_setting_rows(const TabPlan& t) {
    std::vector<ReportRow> rows;
    std::string outputs;
    const char* outputs_group = "";
    const PanelPlan no_panel;
    for (const Setting& s : settings_catalogue()) {
        if (!s.in_tab) continue;
        if (std::holds_alternative<OutputFlag>(s.member)) {
            // The data outputs in one row, named by their group.
            outputs_group = s.group;
            if (t.output_flags[std::get<OutputFlag>(s.member).index]) {
                outputs += (outputs.empty() ? "" : ", ") + std::string(s.label);
            }
            continue;
        }
        // A feature that is off shows only its switch: what applies is what the forms enable.
        if (!tab_setting_applies(t, s.key)) continue;
        rows.push_back({setting_name(s), value_text(s, no_panel, t)});
    }
    rows.push_back({outputs_group, outputs.empty() ? "none" : outputs});
    return rows;
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace kelpra
