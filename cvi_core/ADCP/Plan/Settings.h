#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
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

// How a plan file holds a setting.
enum class InFile {
    Always,         // every file has the key; a file without it is refused
    UnlessDefault,  // written only when it differs from a new plan's value, which a file
                    // without it reads
    WhenSet,        // written only while set (a position, the start); absent: not set
};

// One of a tab's fifteen data output flags, by its place in the CED command.
struct OutputFlag {
    std::size_t index;
};

// Where a plan keeps a setting's value: a member of the panel's record or of a tab's.
using PlanMember =
    std::variant<bool PanelPlan::*, int PanelPlan::*, double PanelPlan::*, std::string PanelPlan::*,
                 std::optional<double> PanelPlan::*, bool TabPlan::*, int TabPlan::*,
                 double TabPlan::*, std::string TabPlan::*, OutputFlag>;

struct Setting {
    const char* key = "";    // plan file key, under "panel" or in a tab ("output_flags.nmea")
    bool in_tab = false;     // a tab's setting, or the panel's
    PlanMember member{};     // where the plan keeps its value
    const char* group = "";  // the group of the form that holds it
    const char* label = "";  // the form's label for it
    // Its name where it stands outside its group ("Water Profile" for the group's "ON or
    // OFF"): in the report and in messages. Empty: the label.
    const char* full_label = "";
    const char* unit = "";  // "s", "m", "ppt", ...; empty when none
    SettingKind kind = SettingKind::Whole;
    SpinLimits limits{0, 0, 0};            // whole and decimal numbers (and positions); the
                                           // longest text in characters
    double step = 1;                       // one step of the box's arrows
    std::vector<SettingChoice> choices{};  // in list order
    const char* command = "";  // the command whose description is its tooltip; empty: none
    const char* widget = "";   // object name in the window's form
    // The widget sits in the panel's deployment box, which wires it itself.
    bool in_deployment_box = false;
    const char* edit = "";          // the edit's name, as undo names it ("Bin Size")
    bool renumbers_bursts = false;  // a change renumbers the tabs' burst IDs
    // A choice that waits in its list for a named edit to take it (the recommended setup, kept
    // by LOAD with the setup's values): choosing it alone changes nothing.
    bool waits_for_edit = false;
    // The other settings of its group apply only while it is on (a flag, or a choice other
    // than its first item).
    bool switches_group = false;
    const char* tooltip = "";  // the form's tooltip where no command describes the setting
    InFile in_file = InFile::Always;
    int file_order = 0;  // place of its key in the plan file's panel or tab, counted from 0
};

// The name of `setting` outside its form: its full label, else its label.
const char* setting_name(const Setting& setting);

// Calls `f` with the value of `s` (a reference to it) in `panel` for a panel setting, in `tab`
// for a tab's.
template <class Panel, class Tab, class F>
decltype(auto) with_value(const Setting& s, Panel& panel, Tab& tab, F&& f) {
    return std::visit(
        [&](auto member) -> decltype(auto) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, OutputFlag>) {
                return f(tab.output_flags[member.index]);
            } else if constexpr (std::is_member_object_pointer_v<M> &&
                                 std::is_invocable_v<M, const PanelPlan&>) {
                return f(panel.*member);
            } else {
                return f(tab.*member);
            }
        },
        s.member);
}

// The catalogue of one side, as settings_catalogue joins them.
std::vector<Setting> panel_settings();
std::vector<Setting> tab_settings();

// Every setting, the panel's first, each in the order its form shows it.
const std::vector<Setting>& settings_catalogue();

// The setting of `key` (panel or tab); null when there is none.
const Setting* find_setting(std::string_view key, bool in_tab);

// A setting's value as an edit carries it: nothing (a position or the start not set), a
// flag, a whole number, a real number or a text (a list of texts holds its item's value).
using SettingValue = std::variant<std::monostate, bool, long long, double, std::string>;

// One change of a setting, as set_setting makes it: the setting `key` of tab `tab` (of the
// panel when absent) to `value`.
struct SettingChange {
    std::optional<std::size_t> tab;
    std::string key;
    SettingValue value;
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
// whether it renumbers the burst IDs and whether it waits for a named edit; `tooltip(command)`
// gives each tooltip (empty: none).
std::string settings_json(const std::function<std::string(const std::string&)>& tooltip = {});

}  // namespace kelpra
