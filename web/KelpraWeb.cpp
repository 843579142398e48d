// The core as the browser page sees it: plan files in, the answers of kelpra-predict --plan
// out, all as text. Nothing here decides a rule or computes a figure; each call hands its
// text to the core and returns what the core gives, or {"error": "..."} when the core refuses.

#include <emscripten/bind.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Report/PlanJson.h"

namespace {

using Json = nlohmann::ordered_json;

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
    const PlanReadResult read = read_plan(plan_text);
    if (!read.plan) return error_json(read.error);
    return plan_report_json(*read.plan, evaluate_plan(*read.plan));
}

// The plan that lasts, by the shortest interval ("interval") or the most pings ("pings"), as
// kelpra-predict --fit prints it.
std::string fit(const std::string& plan_text, const std::string& what) {
    const PlanReadResult read = read_plan(plan_text);
    if (!read.plan) return error_json(read.error);
    std::string error;
    const auto json = plan_fit_json(*read.plan, what, error);
    return json ? *json : error_json(error);
}

// The plan a new window starts with, deployment start `start` ("2026-12-15T08:00").
std::string start(const std::string& start) { return write_plan(start_plan(start)); }

}  // namespace

EMSCRIPTEN_BINDINGS(kelpra) {
    emscripten::function("openText", &open_text);
    emscripten::function("evaluate", &evaluate);
    emscripten::function("fit", &fit);
    emscripten::function("startPlan", &start);
}
