#include "ADCP/Plan/PlanEdit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"

namespace {

using EditJson = nlohmann::ordered_json;

// `text` with the reader's name of the one tab it read ("tabs[0]") turned into that of tab
// `tab` of the whole plan.
std::string naming_tab(std::string text, std::size_t tab) {
    const std::string read_as = "tabs[0]";
    const std::string is = "tabs[" + std::to_string(tab) + "]";
    for (auto at = text.find(read_as); at != std::string::npos;
         at = text.find(read_as, at + is.size())) {
        text.replace(at, read_as.size(), is);
    }
    return text;
}

PlanEdit refused(std::string why) {
    PlanEdit e;
    e.error = std::move(why);
    return e;
}

}  // namespace

PlanEdit set_setting(const Plan& plan, std::optional<std::size_t> tab, std::string_view key,
                     std::string_view value) {
    const Setting* setting = find_setting(key, tab.has_value());
    if (!setting) return refused("No such setting: " + std::string(key) + ".");
    if (tab && *tab >= plan.tabs.size()) return refused("No such tab.");
    EditJson v;
    try {
        v = EditJson::parse(value);
    } catch (const EditJson::exception&) {
        return refused(std::string(setting->label) + ": not a value.");
    }

    // Every tab pings in one mode: the switch reaches them all.
    if (key == "cbi") {
        if (!v.is_boolean()) return refused(std::string(setting->label) + ": not on or off.");
        PlanEdit out;
        out.plan = plan;
        set_burst(*out.plan, v.get<bool>());
        apply_plan_rules(*out.plan);
        return out;
    }

    // The value goes into a plan file and back through its reader, which checks it and keeps
    // it within the limits exactly as it would in a file. The file holds only the panel and
    // the tab changed, so that an edit costs the same however many tabs the plan has.
    Plan part{plan.panel, {}};
    if (tab) part.tabs.push_back(plan.tabs[*tab]);
    EditJson file = EditJson::parse(write_plan(part));
    EditJson* at = tab ? &file["tabs"][0] : &file["panel"];
    std::string_view path = key;
    for (auto dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
        at = &(*at)[std::string(path.substr(0, dot))];
        path.remove_prefix(dot + 1);
    }
    if (v.is_null()) {
        at->erase(std::string(path));
    } else {
        (*at)[std::string(path)] = v;
    }
    PlanReadResult read = read_plan(file.dump());
    if (!read.plan) return refused(tab ? naming_tab(read.error, *tab) : read.error);

    PlanEdit out;
    out.notice = tab ? naming_tab(read.notice, *tab) : read.notice;
    if (read.plan->panel == plan.panel && (!tab || read.plan->tabs[0] == plan.tabs[*tab])) {
        out.plan = plan;
        return out;
    }
    Plan next = plan;
    next.panel = read.plan->panel;
    if (tab) next.tabs[*tab] = read.plan->tabs[0];
    if (key == "cwprt_mode") {
        const int mode = next.tabs[*tab].cwprt_mode;
        next = plan;
        set_range_tracking_mode(next, *tab, mode);
    } else if (setting->renumbers_bursts) {
        renumber_burst_ids(next);
    }
    apply_plan_rules(next);
    out.plan = std::move(next);
    return out;
}

std::string setting_value(int v) { return EditJson(v).dump(); }
std::string setting_value(double v) { return EditJson(v).dump(); }
std::string setting_value(bool v) { return EditJson(v).dump(); }
std::string setting_value(const std::string& v) { return EditJson(v).dump(); }
std::string setting_value(const char* v) { return EditJson(v).dump(); }

PlanEdit set_settings(const Plan& plan, const std::vector<SettingChange>& changes) {
    PlanEdit out;
    out.plan = plan;
    for (const SettingChange& c : changes) {
        PlanEdit e = set_setting(*out.plan, c.tab, c.key, c.value);
        if (!e.plan) return e;
        out.plan = std::move(e.plan);
        if (!e.notice.empty()) out.notice += (out.notice.empty() ? "" : " ") + e.notice;
    }
    return out;
}

std::vector<SettingChange> recommended_setup_changes(std::size_t tab, const std::string& code,
                                                     const SetupValues& v, bool full,
                                                     std::optional<bool> recording) {
    namespace L = plan_limits;
    std::vector<SettingChange> out;
    const auto set = [&](const char* key, auto value) {
        out.push_back({tab, key, setting_value(value)});
    };
    set("cwpon", v.cwpon);
    set("cwpbl_m", v.cwpbl);
    set("cwpbs_m", v.cwpbs);
    set("cwpbn", v.cwpbn);
    set("cwpbb", L::cwpbb_codes[0]);  // broadband
    set("cwpbb_lag_m", v.lag);
    set("cwpp", v.cwpp);
    set("cwptbp_s", v.cwptbp);
    set("cbton", v.cbton);
    set("cbtbb", L::cbtbb_codes[0]);  // broadband
    set("cbttbp_s", v.cbttbp);
    if (full) {
        set("cbi_burst_interval_s", v.burst_interval);
        set("cbi_num_ens", v.num_ens);
        const auto& modes = L::cwprt_modes;
        if (std::find(modes.begin(), modes.end(), v.cwprt_mode) != modes.end()) {
            set("cwprt_mode", v.cwprt_mode);
        }
        set("cwprt_min_bin", v.min_bin);
        set("cwprt_max_bin", v.max_bin);
        set("cwprt_range_fraction", v.range_fraction);
        if (recording) out.push_back({std::nullopt, "recording", setting_value(*recording)});
    }
    set("beam_diameter_in", code == "2" ? 2.0 : 3.0);
    set("cbi", v.burst);
    return out;
}
