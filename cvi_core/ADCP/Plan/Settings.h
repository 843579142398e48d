#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanLimits.h"

namespace kelpra {

// The catalogue of a plan's settings: one description per panel and tab setting, read by
// every form that shows them (the window, the browser page), the report and the readers.

enum class SettingKind {
    Whole,     // a whole number in a spin box
    Decimal,   // a real number in a spin box
    Flag,      // on or off
    Choice,    // one of a list's items
    Text,      // free text
    Position,  // a number, or not set: a position in degrees, a fact of the water
    Start,     // local date and time, "2026-12-15T08:00", or not set
};

// One item of a list: its value in the plan file and the text the list shows.
struct SettingChoice {
    double number = 0;           // the value of a list of numbers
    const char* text = nullptr;  // the value of a list of texts; null for numbers
    const char* label = "";      // as the list shows it
};

struct Setting {
    const char* key;    // plan file key, under "panel" or in a tab ("output_flags.nmea")
    bool in_tab;        // a tab's setting, or the panel's
    const char* group;  // the group of the form that holds it
    const char* label;  // the form's label for it
    const char* unit;   // "s", "m", "ppt", ...; empty when none
    SettingKind kind;
    SpinLimits limits{0, 0, 0};          // whole and decimal numbers (and positions)
    double step = 1;                     // one step of the box's arrows
    std::vector<SettingChoice> choices;  // in list order
    const char* command = "";       // the command whose description is its tooltip; empty: none
    const char* widget = "";        // object name in the window's form
    const char* edit = "";          // the edit's name, as undo names it ("Bin Size")
    bool renumbers_bursts = false;  // a change renumbers the tabs' burst IDs
    // A choice that waits in its list for a named edit to take it (the recommended setup, kept
    // by LOAD with the setup's values): choosing it alone changes nothing.
    bool waits_for_edit = false;
    const char* tooltip = "";  // the form's tooltip where no command describes the setting
};

// Every setting, the panel's first, each in the order its form shows it.
const std::vector<Setting>& settings_catalogue();

// The setting of `key` (panel or tab); null when there is none.
const Setting* find_setting(std::string_view key, bool in_tab);

// One change of a setting, as set_setting makes it: the setting `key` of tab `tab` (of the
// panel when absent) to `value`, written as JSON.
struct SettingChange {
    std::optional<std::size_t> tab;
    std::string key;
    std::string value;
};

// The panel's settings, or those of a tab placed at `tab` of its plan, whose values differ
// between `from` and `to`, each with its value in `to`, in the catalogue's order.
std::vector<SettingChange> panel_changes(const PanelPlan& from, const PanelPlan& to);
std::vector<SettingChange> tab_changes(std::size_t tab, const TabPlan& from, const TabPlan& to);

// The label of the list item whose value is `number` (or `text`); the value itself, written
// as the plan file writes it, when no item has it.
std::string choice_label(const Setting& setting, double number);
std::string choice_label(const Setting& setting, const std::string& text);

// The catalogue as JSON text: {"panel": [...], "tab": [...]}, each setting with its key,
// group, label, unit, kind, limits, step, decimals, choices, default, command, edit name,
// whether it renumbers the burst IDs and whether it waits for a named edit; `tooltip(command)` gives each tooltip (empty: none).
std::string settings_json(const std::function<std::string(const std::string&)>& tooltip = {});

}  // namespace kelpra
