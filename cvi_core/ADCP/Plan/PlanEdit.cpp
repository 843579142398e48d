#include "ADCP/Plan/PlanEdit.h"

#include <nlohmann/json.hpp>

#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"

namespace {

using EditJson = nlohmann::ordered_json;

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

    // The value goes into the plan's own file and back through its reader, which checks it
    // and keeps it within the limits exactly as it would in a file.
    EditJson file = EditJson::parse(write_plan(plan));
    EditJson* at = tab ? &file["tabs"][*tab] : &file["panel"];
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
    if (!read.plan) return refused(read.error);

    PlanEdit out;
    out.notice = read.notice;
    Plan next = std::move(*read.plan);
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
