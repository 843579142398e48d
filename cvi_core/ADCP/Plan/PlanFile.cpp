#include "ADCP/Plan/PlanFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <utility>
#include <variant>
#include <vector>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/CommandImport.h"
#include "ADCP/Plan/DeploymentDates.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"

namespace kelpra {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
namespace L = plan_limits;

// ---- The members of a plan and what each may hold ----

template <class S>
struct BoolField {
    const char* key;
    bool S::*member;
};

// A whole number: within `limits`, or one of `choices` when there are choices.
template <class S>
struct IntField {
    const char* key;
    int S::*member;
    SpinLimits limits;
    std::span<const int> choices;
};

template <class S>
struct RealField {
    const char* key;
    double S::*member;
    SpinLimits limits;
    std::span<const double> choices;
};

template <class S>
struct TextField {
    const char* key;
    std::string S::*member;
    std::span<const char* const> choices;
};

template <class S>
using Field = std::variant<BoolField<S>, IntField<S>, RealField<S>, TextField<S>>;

template <class S>
Field<S> whole(const char* key, int S::*member, const SpinLimits& limits) {
    return IntField<S>{key, member, limits, {}};
}
template <class S>
Field<S> whole_of(const char* key, int S::*member, std::span<const int> choices) {
    return IntField<S>{key, member, {}, choices};
}
template <class S>
Field<S> real(const char* key, double S::*member, const SpinLimits& limits) {
    return RealField<S>{key, member, limits, {}};
}
template <class S>
Field<S> real_of(const char* key, double S::*member, std::span<const double> choices) {
    return RealField<S>{key, member, {}, choices};
}
template <class S>
Field<S> text_of(const char* key, std::string S::*member, std::span<const char* const> choices) {
    return TextField<S>{key, member, choices};
}
template <class S>
Field<S> flag(const char* key, bool S::*member) {
    return BoolField<S>{key, member};
}

// In the order of the file.
const std::vector<Field<PanelPlan>>& panel_fields() {
    using P = PanelPlan;
    static const std::vector<Field<P>> all{
        whole("deployment_duration_days", &P::deployment_duration_days,
              L::deployment_duration_days),
        real("cei_s", &P::cei_s, L::cei_s),
        whole("salinity_ppt", &P::salinity_ppt, L::salinity_ppt),
        whole("temperature_c", &P::temperature_c, L::temperature_c),
        whole("adcp_depth_m", &P::adcp_depth_m, L::adcp_depth_m),
        real("speed_of_sound_m_s", &P::speed_of_sound_m_s, L::speed_of_sound_m_s),
        text_of("data_format", &P::data_format, L::data_formats),
        text_of("coordinate_transform", &P::coordinate_transform, L::coordinate_transforms),
        flag("recording", &P::recording),
        text_of("subsystem_choice", &P::subsystem_choice, L::subsystem_codes),
        whole_of("battery_capacity_wh", &P::battery_capacity_wh, L::battery_capacities_wh),
        whole("num_batteries", &P::num_batteries, L::num_batteries),
        whole("storage_gb", &P::storage_gb, L::storage_gb),
    };
    return all;
}

// In the order of the file; the output flags follow them.
const std::vector<Field<TabPlan>>& tab_fields() {
    using T = TabPlan;
    static const std::vector<Field<T>> all{
        text_of("code", &T::code, L::subsystem_codes),
        flag("cwpon", &T::cwpon),
        real("cwpbl_m", &T::cwpbl_m, L::cwpbl_m),
        real("cwpbs_m", &T::cwpbs_m, L::cwpbs_m),
        whole("cwpbn", &T::cwpbn, L::cwpbn),
        whole_of("cwpbb", &T::cwpbb, L::cwpbb_codes),
        real("cwpbb_lag_m", &T::cwpbb_lag_m, L::cwpbb_lag_m),
        whole("cwpp", &T::cwpp, L::cwpp),
        real("cwptbp_s", &T::cwptbp_s, L::cwptbp_s),
        flag("cbton", &T::cbton),
        whole_of("cbtbb", &T::cbtbb, L::cbtbb_codes),
        real("cbttbp_s", &T::cbttbp_s, L::cbttbp_s),
        whole_of("cwprt_mode", &T::cwprt_mode, L::cwprt_modes),
        real("cwprt_range_fraction", &T::cwprt_range_fraction, L::cwprt_range_fraction),
        whole("cwprt_min_bin", &T::cwprt_min_bin, L::cwprt_bin),
        whole("cwprt_max_bin", &T::cwprt_max_bin, L::cwprt_bin),
        flag("cbi", &T::cbi),
        real("cbi_burst_interval_s", &T::cbi_burst_interval_s, L::cbi_burst_interval_s),
        whole("cbi_num_ens", &T::cbi_num_ens, L::cbi_num_ens),
        whole("cbi_interleave", &T::cbi_interleave, L::cbi_interleave),
        whole("cbi_burst_id", &T::cbi_burst_id, L::cbi_burst_id),
        whole("beams", &T::beams, L::beams),
        whole_of("beam_angle_deg", &T::beam_angle_deg, L::beam_angles_deg),
        real_of("beam_diameter_in", &T::beam_diameter_in, L::beam_diameters_in),
        text_of("recommended_setup", &T::recommended_setup, L::recommended_setups),
    };
    return all;
}

// The free texts among the deployment facts, in the order of the file.
const std::array<std::pair<const char*, std::string PanelPlan::*>, 4> kFactTexts{{
    {"name", &PanelPlan::name},
    {"site", &PanelPlan::site},
    {"serial", &PanelPlan::serial},
    {"notes", &PanelPlan::notes},
}};

// The water the instrument will meet: numbers absent while not checked.
struct OptionalFact {
    const char* key;
    std::optional<double> PanelPlan::*member;
    const SpinLimits& limits;
};
const std::array<OptionalFact, 4> kWaterFacts{{
    {"expected_current_m_s", &PanelPlan::expected_current_m_s, L::expected_current_m_s},
    {"wave_height_m", &PanelPlan::wave_height_m, L::wave_height_m},
    {"wave_period_s", &PanelPlan::wave_period_s, L::wave_period_s},
    {"obstacle_distance_m", &PanelPlan::obstacle_distance_m, L::obstacle_distance_m},
}};

// The data output flags in CED order.
constexpr std::array<const char*, 15> kOutputFlagKeys{
    "beam_vel",       "instrument_vel",  "earth_vel",      "amplitude",       "correlation",
    "beam_good_ping", "earth_good_ping", "ensemble",       "ancillary",       "bottom_track",
    "nmea",           "wp_engineering",  "bt_engineering", "system_settings", "range_tracking"};

// ---- Writing ----

template <class S>
OrderedJson object_of(const S& s, const std::vector<Field<S>>& fields) {
    OrderedJson out = OrderedJson::object();
    for (const Field<S>& field : fields) {
        std::visit([&](const auto& f) { out[f.key] = s.*f.member; }, field);
    }
    return out;
}

// ---- Reading ----

// A JSON value in a message: strings quoted, long texts cut.
std::string shown(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

template <class T>
std::string choice_list(std::span<const T> choices) {
    std::string out;
    for (const T& c : choices) {
        if (!out.empty()) out += ", ";
        if constexpr (std::is_same_v<T, const char*>) {
            out += std::string("\"") + c + "\"";
        } else if constexpr (std::is_same_v<T, double>) {
            out += number_text(c);
        } else {
            out += std::to_string(c);
        }
    }
    return out;
}

// Checks and reads the members of a plan file, keeping the first error and every value that
// had to be brought within a widget's limits.
class Reader {
public:
    bool failed() const { return !error.empty(); }

    // The member `key` of the object `parent`; null (and the error) when it is missing.
    const Json* member(const Json& parent, const std::string& key, const std::string& path) {
        if (failed()) return nullptr;
        const auto it = parent.find(key);
        if (it == parent.end()) {
            error = "Missing key \"" + path + "\".";
            return nullptr;
        }
        return &*it;
    }

    // Sets `error` unless `value` is of the kind `wanted` ("an object", "a whole number", ...).
    bool expect(bool ok, const Json& value, const std::string& path, const char* wanted) {
        if (!ok && !failed()) {
            error = "\"" + path + "\" should be " + wanted + ", not " +
                    (value.is_number() ? shown(value) : std::string("a ") + value.type_name()) +
                    ".";
        }
        return ok;
    }

    template <class S>
    void read(const Json& parent, const std::string& path, const Field<S>& field, S& out) {
        std::visit([&](const auto& f) { read_field(parent, path + "." + f.key, f, out); }, field);
    }

    const Json* object(const Json& parent, const std::string& key, const std::string& path) {
        const Json* value = member(parent, key, path);
        if (value && !expect(value->is_object(), *value, path, "an object")) return nullptr;
        return value;
    }

    std::string error;
    std::vector<std::string> changed;  // "path old -> new"

private:
    static std::string key_of(const std::string& path) { return path.substr(path.rfind('.') + 1); }

    template <class S>
    void read_field(const Json& parent, const std::string& path, const BoolField<S>& f, S& out) {
        const Json* v = member(parent, key_of(path), path);
        if (v && expect(v->is_boolean(), *v, path, "true or false")) out.*f.member = v->get<bool>();
    }

    template <class S>
    void read_field(const Json& parent, const std::string& path, const IntField<S>& f, S& out) {
        const Json* v = member(parent, key_of(path), path);
        if (!v || !expect(v->is_number_integer(), *v, path, "a whole number")) return;
        const bool fits = v->is_number_unsigned()
                              ? v->get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            error = "\"" + path + "\" = " + shown(*v) + " is too large for a whole number.";
            return;
        }
        const int value = static_cast<int>(v->get<std::int64_t>());
        if (!f.choices.empty()) {
            if (std::find(f.choices.begin(), f.choices.end(), value) == f.choices.end()) {
                error = "\"" + path + "\" = " + shown(*v) + " is not one of " +
                        choice_list(f.choices) + ".";
                return;
            }
            out.*f.member = value;
            return;
        }
        out.*f.member = widget_value(value, f.limits);
        if (out.*f.member != value) {
            changed.push_back(path + " " + std::to_string(value) + " -> " +
                              std::to_string(out.*f.member));
        }
    }

public:
    // The number at `path` as a box with `limits` (or a list of `choices`) holds it; absent
    // (and the error) when it is no number or no choice.
    std::optional<double> real(const Json& parent, const std::string& path,
                               const SpinLimits& limits, std::span<const double> choices = {}) {
        const Json* v = member(parent, key_of(path), path);
        if (!v || !expect(v->is_number(), *v, path, "a number")) return std::nullopt;
        const double value = v->get<double>();
        if (!std::isfinite(value)) {  // the parser refuses these; kept out all the same
            error = "\"" + path + "\" is not a finite number.";
            return std::nullopt;
        }
        if (!choices.empty()) {
            if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
                error = "\"" + path + "\" = " + shown(*v) + " is not one of " +
                        choice_list(choices) + ".";
                return std::nullopt;
            }
            return value;
        }
        const double kept = widget_value(value, limits);
        if (kept != value) {
            changed.push_back(path + " " + number_text(value) + " -> " + number_text(kept));
        }
        return kept;
    }

    // The text at `path`, at most `longest` bytes; absent (and the error) otherwise.
    std::optional<std::string> text(const Json& parent, const std::string& path,
                                    std::size_t longest) {
        const Json* v = member(parent, key_of(path), path);
        if (!v || !expect(v->is_string(), *v, path, "a text")) return std::nullopt;
        if (v->get_ref<const std::string&>().size() > longest) {
            error =
                "\"" + path + "\" is too long (more than " + std::to_string(longest) + " bytes).";
            return std::nullopt;
        }
        return v->get<std::string>();
    }

private:
    template <class S>
    void read_field(const Json& parent, const std::string& path, const RealField<S>& f, S& out) {
        if (const auto v = real(parent, path, f.limits, f.choices)) out.*f.member = *v;
    }

    template <class S>
    void read_field(const Json& parent, const std::string& path, const TextField<S>& f, S& out) {
        const Json* v = member(parent, key_of(path), path);
        if (!v || !expect(v->is_string(), *v, path, "a text")) return;
        const std::string& value = v->get_ref<const std::string&>();
        if (std::find_if(f.choices.begin(), f.choices.end(),
                         [&](const char* c) { return value == c; }) == f.choices.end()) {
            const bool code = f.choices.data() == L::subsystem_codes.data();
            error = "\"" + path + "\" = " + shown(*v) +
                    (code ? " is not a known subsystem code." : " is not one of ") +
                    (code ? "" : choice_list(f.choices) + ".");
            return;
        }
        out.*f.member = value;
    }
};

// What a reading gives: its first error and no plan, or the plan and the values it kept
// within their boxes' limits.
PlanReadResult result_of(const Reader& r, Plan plan) {
    PlanReadResult result;
    if (r.failed()) {
        result.error = r.error;
        return result;
    }
    result.plan = std::move(plan);
    if (!r.changed.empty()) {
        result.notice = "Values set within the limits of their boxes: ";
        for (std::size_t i = 0; i < r.changed.size(); ++i) {
            result.notice += (i > 0 ? "; " : "") + r.changed[i];
        }
        result.notice += ".";
    }
    return result;
}

// Nesting deeper than any plan file is refused while parsing, before it costs memory.
constexpr int kDeepestNesting = 8;

struct TooDeep {};

// The parsed document, or the error of a text that is no JSON.
std::optional<Json> parse(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kDeepestNesting) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        error = "Not a Kelpra plan: nested deeper than any plan file.";
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        std::string what = e.what();
        const auto at = what.find(" at line ");
        what = at == std::string::npos ? what : what.substr(at + 4);
        constexpr std::size_t kLongest = 200;
        if (what.size() > kLongest) what = what.substr(0, kLongest) + "...";
        error = "Not a JSON file: " + what;
    } catch (const Json::exception& e) {
        error = std::string("Not a JSON file: ") + e.what();
    }
    return std::nullopt;
}

void read_header(Reader& r, const Json& doc) {
    if (!doc.is_object()) {
        r.error = "Not a Kelpra plan: the file holds no JSON object.";
        return;
    }
    const auto format = doc.find("format");
    if (format == doc.end()) {
        r.error = "Not a Kelpra plan: missing key \"format\".";
        return;
    }
    if (!format->is_string() || format->get_ref<const std::string&>() != kPlanFormat) {
        r.error = std::string("Not a Kelpra plan: \"format\" is not \"") + kPlanFormat + "\".";
        return;
    }
    const Json* version = r.member(doc, "version", "version");
    if (!version || !r.expect(version->is_number_integer(), *version, "version", "a whole number"))
        return;
    if (version->is_number_unsigned() && version->get<std::uint64_t>() > kPlanVersion) {
        r.error = "The plan file is of version " + shown(*version) +
                  ", written by a newer Kelpra; this one reads version " +
                  std::to_string(kPlanVersion) + ".";
    } else if (version->get<std::int64_t>() < 1) {
        r.error = "Unknown plan file version " + shown(*version) + ".";
    }
}

// The deployment facts and the reserve, each written only when it differs from its default.
void write_facts(OrderedJson& out, const PanelPlan& panel) {
    const PanelPlan d;
    for (const auto& [key, member] : kFactTexts) {
        if (panel.*member != d.*member) out[key] = panel.*member;
    }
    if (panel.latitude_deg) out["latitude_deg"] = *panel.latitude_deg;
    if (panel.longitude_deg) out["longitude_deg"] = *panel.longitude_deg;
    if (panel.water_depth_m != d.water_depth_m) out["water_depth_m"] = panel.water_depth_m;
    if (panel.orientation != d.orientation) out["orientation"] = panel.orientation;
    if (panel.battery_reserve_pct != d.battery_reserve_pct) {
        out["battery_reserve_pct"] = panel.battery_reserve_pct;
    }
    for (const OptionalFact& f : kWaterFacts) {
        if (panel.*f.member) out[f.key] = *(panel.*f.member);
    }
}

// The deployment facts and the reserve a panel holds; a missing key keeps its default.
void read_facts(Reader& r, const Json& panel, PanelPlan& out) {
    const auto has = [&](const char* key) { return !r.failed() && panel.contains(key); };
    for (const auto& [key, member] : kFactTexts) {
        if (!has(key)) continue;
        const bool notes = std::string_view(key) == "notes";
        const auto v =
            r.text(panel, std::string("panel.") + key,
                   (notes ? L::kLongestNotes : L::kLongestFact) * L::kUtf8BytesPerCharacter);
        if (v) out.*member = *v;
    }
    if (has("latitude_deg"))
        out.latitude_deg = r.real(panel, "panel.latitude_deg", L::latitude_deg);
    if (has("longitude_deg")) {
        out.longitude_deg = r.real(panel, "panel.longitude_deg", L::longitude_deg);
    }
    if (has("water_depth_m")) {
        out.water_depth_m = r.real(panel, "panel.water_depth_m", L::water_depth_m).value_or(0.0);
    }
    if (has("orientation")) {
        const Field<PanelPlan> f = text_of("orientation", &PanelPlan::orientation, L::orientations);
        r.read(panel, "panel", f, out);
    }
    if (has("battery_reserve_pct")) {
        out.battery_reserve_pct =
            r.real(panel, "panel.battery_reserve_pct", L::battery_reserve_pct).value_or(10.0);
    }
    for (const OptionalFact& f : kWaterFacts) {
        if (has(f.key)) out.*f.member = r.real(panel, std::string("panel.") + f.key, f.limits);
    }
}

}  // namespace

OrderedJson plan_document(const Plan& plan) {
    OrderedJson doc = OrderedJson::object();
    doc["format"] = kPlanFormat;
    doc["version"] = kPlanVersion;
    doc["panel"] = object_of(plan.panel, panel_fields());
    // Keys that came later, written only when set; a file without them reads with their
    // defaults.
    if (!plan.panel.deployment_start.empty()) {
        doc["panel"]["deployment_start"] = plan.panel.deployment_start;
    }
    if (plan.panel.sound_speed_calculated) doc["panel"]["sound_speed_calculated"] = true;
    write_facts(doc["panel"], plan.panel);
    OrderedJson tabs = OrderedJson::array();
    for (const TabPlan& tab : plan.tabs) {
        OrderedJson t = object_of(tab, tab_fields());
        OrderedJson flags = OrderedJson::object();
        for (std::size_t i = 0; i < kOutputFlagKeys.size(); ++i) {
            flags[kOutputFlagKeys[i]] = tab.output_flags[i];
        }
        t["output_flags"] = std::move(flags);
        tabs.push_back(std::move(t));
    }
    doc["tabs"] = std::move(tabs);
    return doc;
}

std::string write_plan(const Plan& plan) {
    return plan_document(plan).dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

PlanReadResult read_plan(std::string_view text) {
    PlanReadResult result;
    const std::optional<Json> doc = parse(text, result.error);
    if (!doc) return result;
    return read_plan_document(*doc);
}

PlanReadResult read_plan_document(const Json& json) {
    const Json* doc = &json;
    Reader r;
    Plan plan;
    read_header(r, *doc);
    if (const Json* panel = r.object(*doc, "panel", "panel")) {
        for (const auto& field : panel_fields()) r.read(*panel, "panel", field, plan.panel);
        if (const auto it = panel->find("deployment_start"); it != panel->end()) {
            const bool ok = it->is_string() && (it->get<std::string>().empty() ||
                                                is_local_time(it->get<std::string>()));
            if (r.expect(ok, *it, "panel.deployment_start",
                         "a local date and time like \"2026-12-15T08:00\", or \"\"")) {
                plan.panel.deployment_start = it->get<std::string>();
            }
        }
        if (const auto it = panel->find("sound_speed_calculated"); it != panel->end()) {
            if (r.expect(it->is_boolean(), *it, "panel.sound_speed_calculated", "true or false")) {
                plan.panel.sound_speed_calculated = it->get<bool>();
            }
        }
        read_facts(r, *panel, plan.panel);
    }
    const Json* tabs = r.member(*doc, "tabs", "tabs");
    if (tabs && r.expect(tabs->is_array(), *tabs, "tabs", "a list")) {
        for (std::size_t i = 0; i < tabs->size() && !r.failed(); ++i) {
            const std::string path = "tabs[" + std::to_string(i) + "]";
            const Json& t = (*tabs)[i];
            if (!r.expect(t.is_object(), t, path, "an object")) break;
            TabPlan tab;
            for (const auto& field : tab_fields()) r.read(t, path, field, tab);
            const std::string flags_path = path + ".output_flags";
            if (const Json* flags = r.object(t, "output_flags", flags_path)) {
                for (std::size_t f = 0; f < kOutputFlagKeys.size(); ++f) {
                    const std::string flag_path = flags_path + "." + kOutputFlagKeys[f];
                    const Json* v = r.member(*flags, kOutputFlagKeys[f], flag_path);
                    if (v && r.expect(v->is_boolean(), *v, flag_path, "true or false")) {
                        tab.output_flags[f] = v->get<bool>();
                    }
                }
            }
            plan.tabs.push_back(tab);
        }
    }
    // The instrument pings all its subsystems the same way, and so does the window.
    if (const std::size_t i = first_tab_pinging_otherwise(plan); i > 0 && !r.failed()) {
        r.error = "\"tabs[" + std::to_string(i) + "].cbi\" differs from \"tabs[0].cbi\": all " +
                  "tabs ping in bursts or none.";
    }
    return result_of(r, std::move(plan));
}

std::optional<PlanReadResult> read_plan_value(const Plan& part, std::string_view key,
                                              const Json& value) {
    const bool tab = !part.tabs.empty();
    Plan plan = part;
    Reader r;
    Json parent = Json::object();
    parent[std::string(key)] = value;
    const auto read_in = [&](const auto& fields, auto& into, const char* path) {
        for (const auto& field : fields) {
            if (std::visit([&](const auto& f) { return key == f.key; }, field)) {
                r.read(parent, path, field, into);
                return true;
            }
        }
        return false;
    };
    const bool known = tab ? read_in(tab_fields(), plan.tabs[0], "tabs[0]")
                           : read_in(panel_fields(), plan.panel, "panel");
    if (!known) return std::nullopt;
    return result_of(r, std::move(plan));
}

PlanReadResult open_plan_file(const std::string& path) {
    PlanReadResult result;
    // A pipe would hold the open until something writes to it.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        result.error = "Cannot open " + path + ": it is not a file.";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "Cannot open " + path + ".";
        return result;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        result.error = "Cannot read " + path + ".";
        return result;
    }
    if (size > kLargestPlanFileBytes) {
        result.error = path + " is too large for a plan or command file.";
        return result;
    }
    in.seekg(0);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), size)) {
        result.error = "Cannot read " + path + ".";
        return result;
    }
    const std::string ext = kPlanExtension;
    const bool plan_name =
        path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    return read_plan_or_commands(text, plan_name);
}

PlanReadResult read_plan_or_commands(std::string_view text, bool plan_name) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (plan_name || (first != std::string_view::npos && text[first] == '{')) {
        PlanReadResult result = read_plan(text);
        result.plan_file = true;
        return result;
    }
    return import_command_file(text);
}

}  // namespace kelpra
