/*
 * Writes plan evaluations and plan fits as JSON text for a front end. plan_report_json lays out an
 * evaluation that is already made, while plan_fit_json runs a fit itself, evaluates the unchanged
 * plan for comparison and writes the fitted plan with what moved. Both use answers(), so the
 * verdict block has the same shape in either output. The JSON type keeps insertion order, so the
 * order of the assignments is the order of the keys in the text.
 */
#include "ADCP/Report/PlanJson.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/LagFit.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Subsystem.h"

namespace kelpra {

namespace {

using Json = nlohmann::ordered_json;

// Plain numbers with the unit in most key names; texts() carries the display strings for the same
// tab. The library writes a double that is not finite as null.
Json predictions(const TabResults& r) {
    Json j = Json::object();
    j["power_wh"] = r.power_wh;
    j["num_batteries"] = r.num_batteries;
    j["wp_range_m"] = r.wp_range_m;
    j["bt_range_m"] = r.bt_range_m;
    j["first_bin_m"] = r.first_bin_m;
    j["max_velocity_m_s"] = r.max_velocity_m_s;
    j["std_m_s"] = r.std_m_s;
    j["data_bytes"] = r.data_bytes;
    j["ensemble_size_bytes"] = r.ensemble_size_bytes;
    return j;
}

Json texts(const TabTexts& t) {
    Json j = Json::object();
    j["power"] = t.power;
    j["num_batteries"] = t.num_batteries;
    j["data_usage"] = t.data_usage;
    j["first_bin"] = t.first_bin;
    j["wp_range"] = t.wp_range;
    j["bt_range"] = t.bt_range;
    j["max_velocity"] = t.max_velocity;
    j["std"] = t.std;
    j["summary"] = t.summary;
    j["warnings"] = t.warnings;
    j["profile_warning"] = t.profile_warning;
    j["accuracy_tooltip"] = t.accuracy_tooltip;
    return j;
}

// Numbers and display strings share this object, which is why the battery count appears both as
// num_batteries and as num_batteries_text.
Json totals(const PanelTotals& p) {
    Json j = Json::object();
    j["power_wh"] = p.power_wh;
    j["num_batteries"] = p.num_batteries;
    j["data_bytes"] = p.data_bytes;
    j["battery_bar_percent"] = p.battery_bar_percent;
    j["data_bar_percent"] = p.data_bar_percent;
    j["power"] = p.power;
    j["num_batteries_text"] = p.num_batteries_text;
    j["data_usage"] = p.data_usage;
    j["salinity"] = p.salinity;
    j["recording"] = p.recording_text;
    return j;
}

// The tab's water column; unknown figures are null.
void add_water(Json& tab, const WaterColumn& w) {
    // An empty optional becomes an explicit null, so the key is still present and a reader can
    // tell an unknown figure from 0.
    const auto value = [](const auto& v) { return v ? Json(*v) : Json(); };
    tab["boundary_distance_m"] = value(w.boundary_distance_m);
    tab["clean_range_m"] = value(w.clean_range_m);
    tab["bins_beyond_clean_range"] = value(w.bins_beyond_clean_range);
    tab["bins_beyond_boundary"] = value(w.bins_beyond_boundary);
    tab["bins_beyond_predicted_range"] = w.bins_beyond_predicted_range;
}

// The water the tab's pings meet; what is not checked is null.
void add_expected_water(Json& tab, const ExpectedWater& w) {
    // Null and 0 differ here too: 0 bins beyond the obstacle is the result of a check, null means
    // there was none.
    const auto value = [](const auto& v) { return v ? Json(*v) : Json(); };
    tab["wave_orbital_m_s"] = value(w.wave_orbital_m_s);
    tab["max_water_velocity_m_s"] = value(w.max_water_velocity_m_s);
    tab["bins_beyond_obstacle"] = value(w.bins_beyond_obstacle);
}

// The verdict, the dates, the days and the energy of all tabs by term.
Json answers(const PlanAnswers& a) {
    Json j = Json::object();
    j["verdict"] = a.verdict;
    j["dates"] = a.dates;
    j["fits"] = a.endurance.fits();
    j["below_reserve"] = a.below_reserve;
    // The reserve asked for, taken from the inputs; reserve_left_pct next to it is what the
    // endurance calculation leaves.
    j["reserve_pct"] = a.inputs.battery_reserve_pct;
    j["reserve_left_pct"] = a.endurance.reserve_left_pct;
    j["reserve"] = a.reserve;
    j["turns"] = a.turns;
    j["derating"] = a.derating;
    j["battery_bar"] = a.battery_bar;
    j["idle_note"] = a.idle_note;
    // Days without end (nothing drawn or recorded) are written as null.
    const auto days = [](double d) { return d == kForever ? Json() : Json(d); };
    // Null means unlimited here, not unknown as in the water fields. The test is an exact
    // comparison, so only the kForever value itself is turned into null.
    j["battery_days"] = days(a.endurance.battery_days);
    j["card_days"] = days(a.endurance.card_days);
    j["packs_needed"] = a.endurance.packs_needed;
    Json terms = Json::object();
    // Values and names are paired by position alone, so power_terms_wh and power_term_names() must
    // keep the same order, with a name for every value.
    for (std::size_t i = 0; i < a.power_terms_wh.size(); ++i) {
        terms[std::string(power_term_names()[i])] = a.power_terms_wh[i];
    }
    j["energy_by_term_wh"] = std::move(terms);
    j["cautions"] = a.cautions;
    j["conditions"] = a.conditions;
    j["velocities_wrap"] = a.velocities_wrap;
    return j;
}

}  // namespace

std::string plan_report_json(const Plan& plan, const PlanEvaluation& e,
                             std::optional<std::size_t> shown) {
    Json tabs = Json::array();
    // The evaluation must belong to this plan: tabs are matched by index, and plan.tabs is read
    // without a bounds check.
    for (std::size_t i = 0; i < e.tabs.size(); ++i) {
        const std::string& code = plan.tabs[i].code;
        Json tab = Json::object();
        tab["code"] = code;
        tab["label"] = ss_tab_label(code);
        // Skipped tabs still take their place in the array, so positions match the plan. With
        // three tabs and `shown` 1, entries 0 and 2 hold only code and label; the totals and
        // answers below are written in full regardless.
        if (shown && i != *shown) {
            tabs.push_back(std::move(tab));
            continue;
        }
        Json commands = Json::array();
        for (const AdcpCmd& cmd : e.tabs[i].commands) {
            commands.push_back(cmd.to_str(static_cast<int>(i)));
        }
        // A figure of the whole plan, repeated in each tab that is written out.
        tab["share_days"] = e.answers.share_days;
        tab["predictions"] = predictions(e.tabs[i].results);
        tab["texts"] = texts(e.tabs[i].texts);
        tab["commands"] = std::move(commands);
        add_water(tab, e.tabs[i].water);
        add_expected_water(tab, e.tabs[i].expected);
        tabs.push_back(std::move(tab));
    }
    Json out = Json::object();
    out["tabs"] = std::move(tabs);
    out["totals"] = totals(e.totals);
    out["answers"] = answers(e.answers);
    out["command_file"] = e.command_file;
    // Indents by 2 and leaves non-ASCII characters unescaped. The replace handler puts a
    // replacement character where a string holds invalid UTF-8; the library's default would throw.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<std::string> plan_fit_json(const Plan& plan, const std::string& what,
                                         std::string& error) {
    // Reads the defaults on each call; a caller that already holds them avoids this with the other
    // overload.
    return plan_fit_json(plan, what, PredictorDefaults::read(), error);
}

std::optional<std::string> plan_fit_json(const Plan& plan, const std::string& what,
                                         const PredictorDefaults& defaults, std::string& error) {
    const bool lag = what == "lag";
    // Any `what` other than "lag" or "pings" selects the interval fit.
    const PlanFit fit = lag                ? fit_lag(plan, defaults)
                        : what == "pings" ? fit_pings(plan, defaults)
                                          : fit_interval(plan, defaults);
    // This has to come before fit.plan and fit.evaluation are dereferenced below. `error` is
    // written only here, so a successful call leaves the caller's string as it was.
    if (!fit.plan) {
        error = fit.refusal;
        return std::nullopt;
    }
    Json changes = Json::array();
    for (const FitChange& c : fit.changes) {
        Json change = Json::object();
        change["key"] = c.key;
        change["from"] = c.from;
        change["to"] = c.to;
        changes.push_back(change);
    }
    Json preview = Json::array();
    const bool pings = what == "pings";
    // Uses the same defaults as the fit, so the before and after columns differ only through the
    // fitted settings. Placed after the refusal test, it costs nothing when there is no fit to
    // show.
    const PlanEvaluation before = evaluate_plan(plan, defaults);
    // The lag fit has its own preview; the other two share fit_preview, with `pings` telling it
    // which of them ran.
    for (const FitRow& r : lag ? lag_fit_preview(plan, before, fit)
                               : fit_preview(plan, before, fit, pings)) {
        // Each inner list is a pair that begins with a string, so the library builds an object
        // with three keys, not an array of arrays.
        preview.push_back({{"name", r.name}, {"before", r.before}, {"after", r.after}});
    }
    Json out = Json::object();
    // write_plan gives text; parsing it back nests the plan as an object instead of one long
    // escaped string.
    out["plan"] = Json::parse(write_plan(*fit.plan));
    // These answers describe the fitted plan, not the one passed in, and rely on fit.evaluation
    // being set whenever fit.plan is.
    out["answers"] = answers(fit.evaluation->answers);
    out["changes"] = std::move(changes);
    out["preview"] = std::move(preview);
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace kelpra
