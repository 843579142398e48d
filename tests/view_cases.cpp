/*
 * Loads two JSON tables of test cases and builds the plans they apply to. A ViewCase is replayed
 * by view_case_plan through the same edit calls, while typed cases share one fixed plan, from
 * which number_held can read a value back. The readers fetch each key with at(), so a missing key
 * or an unreadable file throws instead of yielding a partial table.
 */
#include "view_cases.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/SettingValueJson.h"

using kelpra::Plan;
using kelpra::SettingChange;

std::vector<ViewCase> view_cases() {
    std::ifstream file(KELPRA_VIEW_CASES);
    const nlohmann::json doc = nlohmann::json::parse(file);
    std::vector<ViewCase> out;
    for (const nlohmann::json& c : doc.at("cases")) {
        ViewCase v;
        v.name = c.at("case").get<std::string>();
        v.tabs = c.at("tabs").get<std::vector<std::string>>();
        for (const nlohmann::json& s : c.at("set")) {
            SettingChange change;
            if (!s.at("tab").is_null()) change.tab = s.at("tab").get<std::size_t>();
            change.key = s.at("key").get<std::string>();
            change.value = kelpra::setting_value_of(s.at("value"));
            v.set.push_back(change);
        }
        // Null leaves the list empty, so null and [] read the same.
        if (!c.at("tab_disabled").is_null()) {
            v.tab_disabled = c.at("tab_disabled").get<std::vector<std::string>>();
        }
        v.panel_disabled = c.at("panel_disabled").get<std::vector<std::string>>();
        if (!c.at("fit_bins").is_null()) v.fit_bins = c.at("fit_bins").get<int>();
        v.tone = c.at("tone").get<std::string>();
        v.saves = c.at("saves").get<bool>();
        out.push_back(std::move(v));
    }
    return out;
}

Plan view_case_plan(const ViewCase& c) {
    Plan plan = kelpra::start_plan("");
    for (const std::string& code : c.tabs) kelpra::add_tab(plan, code);
    kelpra::apply_plan_rules(plan);
    for (const SettingChange& s : c.set) {
        // Each edit starts from the plan the previous one returned, so the order of `set` matters.
        // A refused edit throws with the case's name, since later checks would otherwise run on
        // the wrong plan.
        const kelpra::PlanEdit e = kelpra::set_setting(plan, s.tab, s.key, s.value);
        if (!e.plan) throw std::runtime_error(c.name + ": " + e.error);
        plan = *e.plan;
    }
    return plan;
}

std::vector<TypedCase> typed_cases() {
    std::ifstream in(KELPRA_TYPED_CASES);
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<TypedCase> out;
    for (const nlohmann::json& c : doc.at("cases")) {
        TypedCase t;
        t.name = c.at("case").get<std::string>();
        if (!c.at("tab").is_null()) t.tab = c.at("tab").get<std::size_t>();
        t.key = c.at("key").get<std::string>();
        t.typed = c.at("typed").get<std::string>();
        t.hint = c.at("hint").get<std::string>();
        t.said = c.at("said").get<std::string>();
        if (!c.at("kept").is_null()) t.kept = c.at("kept").get<double>();
        out.push_back(std::move(t));
    }
    return out;
}

Plan typed_case_plan() {
    Plan plan = kelpra::start_plan("");
    kelpra::add_tab(plan, "3");
    kelpra::apply_plan_rules(plan);
    return plan;
}

std::optional<double> number_held(const Plan& plan, const kelpra::Setting& s) {
    std::optional<double> out;
    // tabs[0] is read even for a panel setting, so the plan needs at least one tab.
    kelpra::with_value(s, plan.panel, plan.tabs[0], [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::optional<double>>) out = v;
        // The match is on the exact type: an int 4 becomes 4.0, while a bool or text leaves the
        // result absent.
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, double>) out = v;
    });
    return out;
}
