#include "ADCP/Plan/PlanEdit.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/SettingValueJson.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Plan/TypedInput.h"

namespace kelpra {

namespace {

using EditJson = nlohmann::ordered_json;

PlanEdit refused(std::string why) {
    PlanEdit e;
    e.error = std::move(why);
    return e;
}

// The settings whose change brings a rule of its own: the burst switch reaches every tab,
// range tracking by bins fills the last bin, and the burst ID typed by hand is kept whatever
// a renumbering before it did.
bool has_rule_of_its_own(std::string_view key) {
    return key == "cbi" || key == "cwprt_mode" || key == "cbi_burst_id";
}

// `part` with `values` set in its plan file's document (the tab's, named `tab_named`, when
// `tab`), read back as the plan reader reads a file.
PlanReadResult read_document(const Plan& part,
                             const std::vector<std::pair<const Setting*, EditJson>>& values,
                             bool tab, const std::string& tab_named) {
    EditJson file = plan_document(part);
    for (const auto& [s, v] : values) {
        EditJson* at = tab ? &file["tabs"][0] : &file["panel"];
        std::string_view path = s->key;
        for (auto dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
            at = &(*at)[std::string(path.substr(0, dot))];
            path.remove_prefix(dot + 1);
        }
        if (v.is_null()) {
            at->erase(std::string(path));
        } else {
            (*at)[std::string(path)] = v;
        }
    }
    return read_plan_document(nlohmann::json(file), tab_named);
}

// A value typed into the box of `s` (tab `tab_named`, if a tab's), as the box keeps it: a
// number within the limits and rounded to the box's decimals, a text cut at its longest; what
// was changed is said in `notice`.
void keep_as_typed(const Setting& s, EditJson& v, const std::string& tab_named,
                   std::string& notice) {
    const bool number_box = s.kind == SettingKind::Whole || s.kind == SettingKind::Decimal ||
                            s.kind == SettingKind::Position;
    if (number_box && v.is_number()) {
        const double typed = v.get<double>();
        const double kept = kept_value(s, typed);
        notice = limited_notice(s, typed, kept, tab_named);
        v = s.kind == SettingKind::Whole ? EditJson(static_cast<long long>(kept)) : EditJson(kept);
    } else if (s.kind == SettingKind::Text && v.is_string()) {
        const auto longest = static_cast<std::size_t>(s.limits.maximum);
        std::string cut = first_characters(v.get<std::string>(), longest);
        if (cut.size() == v.get_ref<const std::string&>().size()) return;
        notice = text_cut_notice(s, tab_named);
        v = std::move(cut);
    }
}

// Sets the changes of `run`, all of one tab (or of the panel) and, but for a run of one, none
// with a rule of its own and all alike in renumbering the burst IDs. Each value is checked and
// kept within its limits by the plan reader, all in one pass, and the rules follow once: a
// value change of the run then means a value change of a setting that renumbers (or of none).
// A run of one `typed` value is kept first as its box keeps what is typed (keep_as_typed).
PlanEdit set_run(const Plan& plan, std::span<const SettingChange> run, bool typed) {
    const std::optional<std::size_t> tab = run.front().tab;
    std::vector<std::pair<const Setting*, EditJson>> values;
    for (const SettingChange& c : run) {
        const Setting* setting = find_setting(c.key, tab.has_value());
        if (!setting) return refused("No such setting: " + c.key + ".");
        if (tab && *tab >= plan.tabs.size()) return refused("No such tab.");
        values.emplace_back(setting, json_of<EditJson>(c.value));
    }
    const Setting& setting = *values.front().first;
    const std::string_view key = setting.key;

    // Every tab pings in one mode: the switch reaches them all.
    if (key == "cbi") {
        const EditJson& v = values.front().second;
        if (!v.is_boolean()) return refused(std::string(setting.label) + ": not on or off.");
        PlanEdit out;
        out.plan = plan;
        set_burst(*out.plan, v.get<bool>());
        apply_plan_rules(*out.plan);
        return out;
    }

    // The values go into a plan file's document and back through its reader, which checks them
    // and keeps them within the limits exactly as it would in a file. The file holds only the panel
    // and the tab changed, so that an edit costs the same however many tabs the plan has.
    Plan part{plan.panel, {}};
    if (tab) part.tabs.push_back(plan.tabs[*tab]);
    const std::string tab_named = tab ? tab_name(plan, *tab) : std::string();
    std::string typed_notice;
    if (typed && values.size() == 1) {
        keep_as_typed(setting, values.front().second, tab_named, typed_notice);
    }
    std::optional<PlanReadResult> one;
    if (values.size() == 1 && !values.front().second.is_null()) {
        // A single plain member is read alone, as the reader reads it in the file.
        one = read_plan_value(part, key, nlohmann::json(values.front().second), tab_named);
    }
    PlanReadResult read =
        one ? std::move(*one) : read_document(part, values, tab.has_value(), tab_named);
    if (!read.plan) return refused(read.error);

    PlanEdit out;
    out.notice = typed_notice.empty() ? read.notice : typed_notice;
    // A value the setting already holds changes nothing and triggers no rule.
    if (read.plan->panel == plan.panel && (!tab || read.plan->tabs[0] == plan.tabs[*tab])) {
        out.plan = plan;
        return out;
    }
    Plan next = plan;
    next.panel = read.plan->panel;
    if (tab) next.tabs[*tab] = read.plan->tabs[0];
    // Range tracking's bins follow the number of bins, whichever edit set it; bins set in the
    // same run (an imported command file) are kept as given, and warned of where past the end.
    if (tab && next.tabs[*tab].cwpbn != plan.tabs[*tab].cwpbn) {
        TabPlan& t = next.tabs[*tab];
        const TabPlan given = t;
        follow_last_bin(t, plan.tabs[*tab].cwpbn);
        for (const SettingChange& c : run) {
            if (c.key == "cwprt_min_bin") t.cwprt_min_bin = given.cwprt_min_bin;
            if (c.key == "cwprt_max_bin") t.cwprt_max_bin = given.cwprt_max_bin;
        }
    }
    if (key == "cwprt_mode") {
        const int mode = next.tabs[*tab].cwprt_mode;
        next = plan;
        set_range_tracking_mode(next, *tab, mode);
    } else if (setting.renumbers_bursts) {
        renumber_burst_ids(next);
    }
    apply_plan_rules(next);
    out.plan = std::move(next);
    return out;
}

// `changes` set run by run (set_run), each run a `typed` value where `typed`.
PlanEdit set_changes(const Plan& plan, std::span<const SettingChange> all, bool typed) {
    PlanEdit out;
    out.plan = plan;
    for (std::size_t i = 0; i < all.size();) {
        // A run of changes that read together, as set_run takes them.
        const Setting* first = find_setting(all[i].key, all[i].tab.has_value());
        std::size_t end = i + 1;
        while (first && !has_rule_of_its_own(first->key) && end < all.size() &&
               all[end].tab == all[i].tab) {
            const Setting* next = find_setting(all[end].key, all[end].tab.has_value());
            if (!next || has_rule_of_its_own(next->key) ||
                next->renumbers_bursts != first->renumbers_bursts) {
                break;
            }
            ++end;
        }
        PlanEdit e = set_run(*out.plan, all.subspan(i, end - i), typed);
        if (!e.plan) return e;
        out.plan = std::move(e.plan);
        if (!e.notice.empty()) out.notice += (out.notice.empty() ? "" : " ") + e.notice;
        i = end;
    }
    return out;
}

}  // namespace

PlanEdit set_setting(const Plan& plan, std::optional<std::size_t> tab, std::string_view key,
                     const SettingValue& value) {
    const SettingChange change{tab, std::string(key), value};
    return set_changes(plan, std::span(&change, 1), true);
}

PlanEdit set_settings(const Plan& plan, const std::vector<SettingChange>& changes) {
    return set_changes(plan, changes, false);
}

std::vector<SettingChange> recommended_setup_changes(std::size_t tab, const std::string& code,
                                                     const SetupValues& v, bool full,
                                                     std::optional<bool> recording) {
    namespace L = plan_limits;
    std::vector<SettingChange> out;
    const auto set = [&](const char* key, auto value) { out.push_back({tab, key, value}); };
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
        if (recording) out.push_back({std::nullopt, "recording", *recording});
    }
    set("beam_diameter_in", code == "2" ? 2.0 : 3.0);
    set("cbi", v.burst);
    return out;
}
namespace {

// `change` applied to tab `tab` of `plan` and the plan's rules kept, named `verb` and the tab's
// name before the change; refused for a tab the plan does not have.
NamedEdit edit_of_tab(const Plan& plan, std::size_t tab, const char* verb,
                      void (*change)(Plan&, std::size_t)) {
    if (tab >= plan.tabs.size()) return {std::nullopt, {}, "No such tab."};
    NamedEdit e{plan, std::string(verb) + " " + tab_name(plan, tab), {}};
    change(*e.plan, tab);
    apply_plan_rules(*e.plan);
    return e;
}

}  // namespace

NamedEdit add_tab_edit(const Plan& plan, const std::string& code) {
    const auto& codes = find_setting("subsystem_choice", false)->choices;
    if (std::none_of(codes.begin(), codes.end(),
                     [&](const SettingChoice& c) { return c.text && code == c.text; })) {
        return {std::nullopt, {}, "Unknown subsystem code " + code + "."};
    }
    NamedEdit e{plan, {}, {}};
    add_tab(*e.plan, code);
    apply_plan_rules(*e.plan);
    e.name = "Add " + tab_name(*e.plan, e.plan->tabs.size() - 1);
    return e;
}

NamedEdit clone_tab_edit(const Plan& plan, std::size_t tab) {
    return edit_of_tab(plan, tab, "Clone", clone_tab);
}

NamedEdit close_tab_edit(const Plan& plan, std::size_t tab) {
    return edit_of_tab(plan, tab, "Close", close_tab);
}

}  // namespace kelpra
