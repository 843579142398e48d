/*
 * Joins the panel's and the tabs' setting descriptions into one list and answers questions from
 * it: lookups by key, labels of list items, the changes between two plans and a JSON export. Plans
 * are compared not field by field but through the JSON that plan_document writes, so a change
 * carries the key and the form a plan file uses. settings_catalogue builds the list on its first
 * call, and the functions that walk it share that one copy.
 */
#include "ADCP/Plan/Settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/SettingValueJson.h"

namespace kelpra {

namespace {

using K = SettingKind;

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
        // For "output_flags.nmea" the first pass finds "output_flags" and steps into it, the
        // second finds "nmea" and returns a copy. Without a point `dot` is npos and substr takes
        // the whole key.
        const auto dot = key.find('.');
        const auto it = at->find(std::string(key.substr(0, dot)));
        // find also gives end() on a JSON value that is no object, so a path through a plain value
        // ends as null.
        if (it == at->end()) return nullptr;
        if (dot == std::string_view::npos) return *it;
        at = &*it;
        key.remove_prefix(dot + 1);
    }
}

// The settings of the panel (`tab` absent) or of a tab whose plan file objects `from` and
// `to` differ.
std::vector<SettingChange> changes_between(std::optional<std::size_t> tab,
                                           const CatalogueJson& from, const CatalogueJson& to) {
    std::vector<SettingChange> out;
    for (const Setting& s : settings_catalogue()) {
        if (s.in_tab != tab.has_value()) continue;
        const CatalogueJson after = value_at(to, s.key);
        // A key missing on both sides reads as null twice and counts as unchanged.
        if (value_at(from, s.key) != after) out.push_back({tab, s.key, setting_value_of(after)});
    }
    return out;
}

}  // namespace

const std::vector<Setting>& settings_catalogue() {
    // Built once, even when several threads call first, and const afterwards, so the pointers
    // find_setting hands out stay valid.
    static const std::vector<Setting> all = [] {
        std::vector<Setting> out = panel_settings();
        std::vector<Setting> tab = tab_settings();
        out.insert(out.end(), tab.begin(), tab.end());
        return out;
    }();
    return all;
}

const char* setting_name(const Setting& setting) {
    return *setting.full_label ? setting.full_label : setting.label;
}

const Setting* find_setting(std::string_view key, bool in_tab) {
    for (const Setting& s : settings_catalogue()) {
        // The side is part of the match: a key used by both the panel and a tab gives the one
        // asked for.
        if (s.in_tab == in_tab && key == s.key) return &s;
    }
    return nullptr;
}

std::string choice_label(const Setting& setting, double value) {
    for (const SettingChoice& c : setting.choices) {
        // Items of a text list are skipped, since their `number` is only the unused 0; the
        // comparison is exact, without tolerance.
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
    // The tab must exist before plan_document runs: tab defaults are read from file["tabs"][0] and
    // plan.tabs[0] below.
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
        // A key written only when it differs from its default is absent from a new plan's
        // file; one written only while set has no default.
        j["default"] = s.in_file == InFile::WhenSet ? CatalogueJson()
                       : s.in_file == InFile::UnlessDefault
                           ? setting_json(s, plan.panel, plan.tabs[0])
                           : value_at(s.in_tab ? file["tabs"][0] : file["panel"], s.key);
        j["command"] = s.command;
        // The setting's own tooltip wins; the callback is asked only when one was passed and the
        // setting names a command.
        j["tooltip"] = *s.tooltip              ? std::string(s.tooltip)
                       : tooltip && *s.command ? tooltip(s.command)
                                               : std::string();
        j["widget"] = s.widget;
        j["edit"] = s.edit;
        j["renumbers_bursts"] = s.renumbers_bursts;
        j["waits_for_edit"] = s.waits_for_edit;
        out[s.in_tab ? "tab" : "panel"].push_back(j);
    }
    // The replace handler writes a substitute character for invalid UTF-8, where the default
    // handler would throw.
    return out.dump(2, ' ', false, CatalogueJson::error_handler_t::replace) + "\n";
}

std::vector<SettingChange> panel_changes(const PanelPlan& from, const PanelPlan& to) {
    if (from == to) return {};
    return changes_between(std::nullopt, plan_document({from, {}})["panel"],
                           plan_document({to, {}})["panel"]);
}

std::vector<SettingChange> tab_changes(std::size_t tab, const TabPlan& from, const TabPlan& to) {
    if (from == to) return {};
    // Both versions go into one document as two tabs, so one call writes them; `tab` only labels
    // the changes and is no index here.
    const CatalogueJson both = plan_document({{}, {from, to}});
    return changes_between(tab, both["tabs"][0], both["tabs"][1]);
}
}  // namespace kelpra
