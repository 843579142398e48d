// The core as the browser page sees it: plan files in, the answers of kelpra-predict --plan
// out, all as text. Nothing here decides a rule or computes a figure; each call hands its
// text to the core and returns what the core gives, or {"error": "..."} when the core refuses.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ADCP/AdcpJson.h"
#include "ADCP/AppDir.h"
#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/RecommendedSetup.h"
#include "ADCP/Plan/SettingValueJson.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Plan/TypedInput.h"
#include "ADCP/Report/PlanJson.h"
#include "ADCP/Report/ReportJson.h"
#include "ADCP/Report/ReportOfPlan.h"
#include "ADCP/Subsystem.h"
#include "ShowJson.h"
#include "TextCrossing.h"

using kelpra::AdcpJson;
using kelpra::app_dir;
using kelpra::evaluate_plan;
using kelpra::fit_setting_changes;
using kelpra::get_json;
using kelpra::Plan;
using kelpra::plan_fit_json;
using kelpra::plan_report_json;
using kelpra::PlanEdit;
using kelpra::PlanEvaluation;
using kelpra::PlanFit;
using kelpra::PlanReadResult;
using kelpra::PredictorDefaults;
using kelpra::read_plan;
using kelpra::read_plan_or_commands;
using kelpra::set_setting;
using kelpra::set_settings;
using kelpra::SettingChange;
using kelpra::settings_json;
using kelpra::SetupLoad;
using kelpra::start_plan;
using kelpra::write_plan;

namespace {

using Json = nlohmann::ordered_json;

// The defaults file, parsed once: the page's copy is embedded and never changes, so every
// evaluation can share it (the desktop reads its own file anew at each evaluation).
const PredictorDefaults& defaults() {
    static const PredictorDefaults parsed = PredictorDefaults::read();
    return parsed;
}

// The plan of a plan file text. The page hands the text an edit gave back to the next call
// (its evaluation), so the last text read or written is kept with its plan: a plan comes back
// unchanged from its own file. Its evaluation is kept too, once made: another tab shown or
// the brief printed evaluates the same plan no more.
struct LastPlan {
    std::string text;
    PlanReadResult read;
    std::optional<PlanEvaluation> evaluation;
};

LastPlan& last_plan() {
    static LastPlan last{{}, read_plan(""), {}};
    return last;
}

const PlanReadResult& read_plan_text(const std::string& text) {
    LastPlan& last = last_plan();
    if (text != last.text) {
        last.read = read_plan(text);
        last.text = text;
        last.evaluation.reset();
    }
    return last.read;
}

// The evaluation of the plan read last (read_plan_text gave it).
const PlanEvaluation& last_evaluation() {
    LastPlan& last = last_plan();
    if (!last.evaluation) last.evaluation = evaluate_plan(*last.read.plan, defaults());
    return *last.evaluation;
}

// The plan file text of `plan`, kept as the last plan.
std::string written(const Plan& plan) {
    LastPlan& last = last_plan();
    last.text = write_plan(plan);
    last.read = PlanReadResult{plan, {}, {}, true};
    last.evaluation.reset();
    return last.text;
}

std::string error_json(const std::string& error) {
    Json j = Json::object();
    j["error"] = error;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A plan file's or a command file's text read as the window reads a file: {"plan": the plan
// file text, "notice": values brought within the limits or lines skipped, "plan_file": read
// as a plan file}, or {"error": why it is refused}.
std::string open_text(const std::string& text, bool plan_name) {
    const PlanReadResult read = read_plan_or_commands(text, plan_name);
    if (!read.plan) return error_json(read.error);
    Json j = Json::object();
    j["plan"] = write_plan(*read.plan);
    j["notice"] = read.notice;
    j["plan_file"] = read.plan_file;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Everything the window shows for the plan in `plan_text`, as kelpra-predict --plan prints it.
std::string evaluate(const std::string& plan_text) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    return plan_report_json(*read.plan, last_evaluation());
}

// The plan that lasts, by the shortest interval ("interval") or the most pings ("pings"), or
// the lags that keep up with the water expected ("lag"), as
// kelpra-predict --fit prints it.
std::string fit(const std::string& plan_text, const std::string& what) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    std::string error;
    const auto json = plan_fit_json(*read.plan, what, defaults(), error);
    return json ? *json : error_json(error);
}

// The plan a new window starts with, deployment start `start` ("2026-12-15T08:00").
std::string start(const std::string& start) { return write_plan(start_plan(start)); }

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A changed plan: the line {"notice": ..., "edit": the edit's name as the window's undo names
// it, when the core names it, and the fields of `j`}, then the plan file's text as it is. The plan
// is not made a JSON string: escaping it, and the page unescaping it, cost more than the edit
// itself.
std::string changed(const Plan& plan, const std::string& notice = {}, const std::string& edit = {},
                    Json j = Json::object()) {
    j["notice"] = notice;
    if (!edit.empty()) j["edit"] = edit;
    return dump(j) + "\n" + written(plan);
}

// The changes a fit proposes (its "changes", as fit gives them) applied to the plan in
// `plan_text` as every edit is applied: {"plan", "notice"} or {"error"}.
std::string apply_fit(const std::string& plan_text, const std::string& changes_json) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    PlanFit fit;
    std::vector<SettingChange> changes;
    try {
        for (const Json& c : Json::parse(changes_json)) {
            fit.changes.push_back({c.at("key").get<std::string>(), c.at("from").get<double>(),
                                   c.at("to").get<double>()});
        }
        changes = fit_setting_changes(fit);
    } catch (const std::exception&) {
        return error_json("Not the changes of a fit.");
    }
    const PlanEdit e = set_settings(*read.plan, changes);
    return e.plan ? changed(*e.plan, e.notice) : error_json(e.error);
}

// The command descriptions (tooltips and recommended setups), read from the embedded file;
// the search's trace lines go to the console.
std::optional<AdcpJson> descriptions() {
    return get_json(app_dir(), app_dir() / "Kelpra_view", std::cerr);
}

// The catalogue of settings, each with its tooltip.
std::string settings() {
    const auto json = descriptions();
    return settings_json([&](const std::string& command) {
        return json ? json->tooltip(command, std::cerr).value_or("") : std::string();
    });
}

// Setting `key` of tab `tab` (-1: the panel) set to the JSON value `value`.
std::string set_value(const std::string& plan_text, int tab, const std::string& key,
                      const std::string& value) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    const std::optional<kelpra::SettingValue> v = kelpra::setting_value_from_json(value);
    if (!v) return error_json("Not a value: " + value + ".");
    const PlanEdit e =
        set_setting(*read.plan, tab < 0 ? std::nullopt : std::optional<std::size_t>(tab), key, *v);
    return e.plan ? changed(*e.plan, e.notice) : error_json(e.error);
}

// What the core makes of `text` typed into the box of setting `key` (of a tab when `in_tab`),
// whose plan holds `kept_json`: {"number": the number it holds or null, "hint": what the box
// says while it is typed, "not_a_number": what is said when an edit ends with it}.
std::string typed(bool in_tab, const std::string& key, const std::string& text,
                  const std::string& kept_json) {
    const kelpra::Setting* s = kelpra::find_setting(key, in_tab);
    if (!s) return error_json("No such setting: " + key + ".");
    const std::optional<double> number = kelpra::typed_number(text);
    const auto kept = kelpra::setting_value_from_json(kept_json);
    std::optional<double> kept_number;
    if (kept) {
        if (const auto* d = std::get_if<double>(&*kept)) kept_number = *d;
        if (const auto* i = std::get_if<long long>(&*kept)) kept_number = static_cast<double>(*i);
    }
    Json out;
    out["number"] = number ? Json(*number) : Json();
    out["hint"] = kelpra::typing_hint(*s, text);
    out["not_a_number"] = kelpra::not_a_number_notice(*s, text, kept_number);
    return dump(out);
}

// Adds a tab of subsystem `code`, clones tab `tab` or closes it (`what`: "add", "clone",
// "close").
std::string tabs(const std::string& plan_text, const std::string& what, int tab,
                 const std::string& code) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    const Plan& plan = *read.plan;
    // A tab before the first is past the last.
    const auto at = tab < 0 ? plan.tabs.size() : static_cast<std::size_t>(tab);
    const kelpra::NamedEdit e = what == "add"     ? kelpra::add_tab_edit(plan, code)
                                : what == "clone" ? kelpra::clone_tab_edit(plan, at)
                                : what == "close" ? kelpra::close_tab_edit(plan, at)
                                                  : kelpra::NamedEdit{{}, {}, "No such tab."};
    return e.plan ? changed(*e.plan, {}, e.name) : error_json(e.error);
}

// LOAD of the recommended setup `setup` (a value of the tab's list) into tab `tab`, as the
// window's LOAD does: {"plan", "notice": what was loaded, "edit", and where the setup's
// averaging needs a longer ensemble interval "needed_cei_s" with its "needed_cei_text"} or
// {"error"}, nothing changed.
std::string load_setup(const std::string& plan_text, int tab, const std::string& setup) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    if (tab < 0) return error_json("No such tab.");
    std::ostringstream trace;
    const SetupLoad loaded = load_recommended_setup(*read.plan, static_cast<std::size_t>(tab),
                                                    setup, descriptions(), trace);
    if (!loaded.plan) return error_json(loaded.message);
    Json offer = Json::object();
    if (loaded.needed_cei_s) {
        offer["needed_cei_s"] = *loaded.needed_cei_s;
        offer["needed_cei_text"] = kelpra::number_text(*loaded.needed_cei_s);
    }
    return changed(*loaded.plan, loaded.message, loaded.edit, offer);
}

// Whether the offer of the ensemble interval `needed_cei_s` a LOAD made still stands for the
// plan in `plan_text` ("true" or "false").
std::string offer_stands(const std::string& plan_text, double needed_cei_s) {
    const PlanReadResult& read = read_plan_text(plan_text);
    return read.plan && kelpra::interval_offer_stands(read.plan->panel, needed_cei_s) ? "true"
                                                                                      : "false";
}

// What the page shows of a plan, from one evaluation: {"answers": as kelpra-predict --plan
// prints them, "profiles": the water column as its profile diagram draws it, "view": what the
// forms show disabled and offer}, of tab `tab` (of every tab when -1); of the other tabs the
// answers give the code and label only, the rest is null.
std::string show(const std::string& plan_text, int tab) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    const PlanEvaluation& e = last_evaluation();
    const auto shown = tab < 0 ? std::nullopt : std::optional<std::size_t>(tab);
    // The answers' text as it is, not parsed and written again.
    return "{\"answers\": " + plan_report_json(*read.plan, e, shown) +
           ", \"profiles\": " + dump(profiles_of(*read.plan, e, tab)) +
           ", \"view\": " + dump(view_of(e, tab)) + "}";
}

// A new plan's deployment start: the next full hour after local hour `hour` of the day.
std::string full_hour(int year, int month, int day, int hour) {
    return kelpra::next_full_hour(year, month, day, hour);
}

// The printable report of a plan, as the desktop's report has it (report_json): named as
// `plan_file`, written at the local time `date`.
std::string report(const std::string& plan_text, const std::string& plan_file,
                   const std::string& date) {
    const PlanReadResult& read = read_plan_text(plan_text);
    if (!read.plan) return error_json(read.error);
    return kelpra::report_json(
        kelpra::report_of_plan(*read.plan, last_evaluation(), plan_file, date));
}

// The plan file text of a plan, written as the desktop writes it.
std::string write(const std::string& plan_text) {
    const PlanReadResult& read = read_plan_text(plan_text);
    return read.plan ? write_plan(*read.plan) : error_json(read.error);
}

}  // namespace

using Text = const std::string&;

EMSCRIPTEN_BINDINGS(kelpra) {
    emscripten::function("textRoom", &text_room);
    emscripten::function("settings", &viewed<settings>);
    emscripten::function("setValue", &handed<set_value, int, Text, Text>);
    emscripten::function("typed", &viewed<typed, bool, Text, Text, Text>);
    emscripten::function("tabs", &handed<tabs, Text, int, Text>);
    emscripten::function("loadSetup", &handed<load_setup, int, Text>);
    emscripten::function("show", &handed<show, int>);
    emscripten::function("report", &handed<report, Text, Text>);
    emscripten::function("writePlan", &handed<write>);
    emscripten::function("openText", &handed<open_text, bool>);
    emscripten::function("evaluate", &handed<evaluate>);
    emscripten::function("fit", &handed<fit, Text>);
    emscripten::function("applyFit", &handed<apply_fit, Text>);
    emscripten::function("startPlan", &viewed<start, Text>);
    emscripten::function("nextFullHour", &viewed<full_hour, int, int, int, int>);
    emscripten::function("intervalOfferStands", &handed<offer_stands, double>);
}
