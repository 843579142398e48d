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

#include "ADCP/JsonProblem.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/CommandImport.h"
#include "ADCP/Plan/DeploymentDates.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"

namespace kelpra {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
namespace L = plan_limits;

// ---- The settings of a file ----

// A setting as a file holds it: the object its key sits in ("output_flags" for
// "output_flags.nmea"; empty for the panel's or the tab's own object), its key there and, for
// a key written only when it differs from its default, that default.
struct FileKey {
    const Setting* setting;
    std::string object;
    std::string key;
    OrderedJson new_value;
};

// The settings of the panel's object or of a tab's, in the order of the file.
const std::vector<FileKey>& file_keys(bool in_tab) {
    static const auto in_order = [](bool tab) {
        std::vector<FileKey> out;
        const PanelPlan new_panel;
        const TabPlan new_tab;
        for (const Setting& s : settings_catalogue()) {
            if (s.in_tab != tab) continue;
            const std::string_view key = s.key;
            const auto dot = key.find('.');
            out.push_back({&s, dot == std::string_view::npos ? "" : std::string(key.substr(0, dot)),
                           std::string(dot == std::string_view::npos ? key : key.substr(dot + 1)),
                           setting_json(s, new_panel, new_tab)});
        }
        std::stable_sort(out.begin(), out.end(), [](const FileKey& a, const FileKey& b) {
            return a.setting->file_order < b.setting->file_order;
        });
        return out;
    };
    static const std::vector<FileKey> panel = in_order(false);
    static const std::vector<FileKey> tab = in_order(true);
    return in_tab ? tab : panel;
}

// ---- Writing ----

template <class T>
OrderedJson value_json(const T& v) {
    return OrderedJson(v);
}
template <>
OrderedJson value_json(const std::optional<double>& v) {
    return v ? OrderedJson(*v) : OrderedJson();
}

// True when the file holds `f` with the value `v`: always, or while it differs from its
// default, or while it is set.
bool written(const FileKey& f, const OrderedJson& v) {
    switch (f.setting->in_file) {
        case InFile::Always:
            return true;
        case InFile::UnlessDefault:
            return v != f.new_value;
        case InFile::WhenSet:
            return !v.is_null() && v != "";
    }
    return true;
}

// The settings of `panel` (`tab` null) or of `*tab` as the file's object holds them.
OrderedJson settings_object(const PanelPlan& panel, const TabPlan* tab) {
    OrderedJson out = OrderedJson::object();
    if (tab) out["code"] = tab->code;
    const TabPlan no_tab;
    for (const FileKey& f : file_keys(tab != nullptr)) {
        OrderedJson v = setting_json(*f.setting, panel, tab ? *tab : no_tab);
        if (!written(f, v)) continue;
        (f.object.empty() ? out : out[f.object])[f.key] = std::move(v);
    }
    return out;
}

// ---- Reading ----

// A JSON value in a message: a text quoted, a number as written, a long one cut.
std::string shown(const Json& value) {
    if (value.is_null()) return "an empty value";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "a group of values";
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// The items of a list as a file writes them, each with the list's label where that differs.
std::string choice_list(const Setting& s) {
    std::string out;
    for (const SettingChoice& c : s.choices) {
        const std::string value =
            c.text ? "\"" + std::string(c.text) + "\"" : whole_or_number_text(c.number);
        if (!out.empty()) out += ", ";
        out += value;
        if ((c.text ? std::string(c.text) : value) != c.label)
            out += std::string(" (") + c.label + ")";
    }
    return out;
}

// Checks and reads a plan file's values, keeping the first error and every value that had to
// be brought within its setting's limits. Settings are named by their labels, a tab by its
// caption (`tab_names`, by position).
class Reader {
public:
    bool failed() const { return !error.empty(); }

    void fail(std::string why) {
        if (!failed()) error = std::move(why);
    }

    // Fails with "`what` should be `wanted`, not ..." unless `ok`.
    bool expect(bool ok, const Json& value, const std::string& what, const char* wanted) {
        if (!ok) fail(what + " should be " + wanted + ", not " + shown(value) + ".");
        return ok && !failed();
    }

    // The group of values `key` of `parent`; null (and the error) when it is missing
    // ("The plan does not give `missing`.") or no group ("`what` should be ...").
    const Json* object(const Json& parent, const char* key, const std::string& missing,
                       const std::string& what) {
        if (failed()) return nullptr;
        const auto it = parent.find(key);
        if (it == parent.end()) {
            fail("The plan does not give " + missing + ".");
            return nullptr;
        }
        return expect(it->is_object(), *it, what, "a group of values") ? &*it : nullptr;
    }

    // Reads the setting of `f` from `object` (of the panel, or of the tab named `tab`) into
    // `panel` or `tab_plan`.
    void read(const Json& object, const FileKey& f, const std::string& tab, PanelPlan& panel,
              TabPlan& tab_plan) {
        if (failed()) return;
        const Setting& s = *f.setting;
        const std::string what = setting_name(s) + (tab.empty() ? "" : " in " + tab);
        const auto it = object.find(f.key);
        if (it == object.end()) {
            if (s.in_file == InFile::Always) fail("The plan does not give " + what + ".");
            return;
        }
        with_value(s, panel, tab_plan, [&](auto& member) { read_value(*it, s, what, member); });
    }

    std::string error;
    std::vector<std::string> changed;  // "what from old to new"

private:
    void read_value(const Json& v, const Setting&, const std::string& what, bool& out) {
        if (expect(v.is_boolean(), v, what, "true or false")) out = v.get<bool>();
    }

    void read_value(const Json& v, const Setting& s, const std::string& what, int& out) {
        if (!expect(v.is_number_integer(), v, what, "a whole number")) return;
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        const int value = fits ? static_cast<int>(v.get<std::int64_t>()) : 0;
        if (s.kind == SettingKind::Choice) {
            if (fits && listed(s, double(value))) out = value;
            if (!fits || !listed(s, double(value))) refuse_choice(v, s, what);
            return;
        }
        if (!fits) {
            fail(what + " " + shown(v) + " is far outside its limits (" + limits_text(s) + ").");
            return;
        }
        out = widget_value(value, s.limits);
        if (out != value) note(what, std::to_string(value), std::to_string(out));
    }

    void read_value(const Json& v, const Setting& s, const std::string& what, double& out) {
        if (const auto read = number(v, s, what)) out = *read;
    }

    void read_value(const Json& v, const Setting& s, const std::string& what,
                    std::optional<double>& out) {
        out = number(v, s, what);
    }

    void read_value(const Json& v, const Setting& s, const std::string& what, std::string& out) {
        if (s.kind == SettingKind::Start) {
            const bool ok = v.is_string() && (v.get_ref<const std::string&>().empty() ||
                                              is_local_time(v.get_ref<const std::string&>()));
            if (expect(ok, v, what, "a local date and time like \"2026-12-15T08:00\"")) {
                out = v.get<std::string>();
            }
            return;
        }
        if (!expect(v.is_string(), v, what, "a text")) return;
        const std::string& text = v.get_ref<const std::string&>();
        if (s.kind == SettingKind::Text) {
            const auto longest = static_cast<std::size_t>(s.limits.maximum);
            if (text.size() > longest * L::kUtf8BytesPerCharacter) {
                fail(what + " is longer than a plan keeps (" + std::to_string(longest) +
                     " characters).");
                return;
            }
        } else if (!std::any_of(s.choices.begin(), s.choices.end(),
                                [&](const SettingChoice& c) { return c.text && text == c.text; })) {
            if (std::string_view(s.key) == "subsystem_choice") {
                fail(what + " " + shown(v) + " is not a known subsystem code.");
            } else {
                refuse_choice(v, s, what);
            }
            return;
        }
        out = text;
    }

    // The number `v` as the setting's box (or list) holds it; absent (and the error) when it
    // is no number or no item of the list.
    std::optional<double> number(const Json& v, const Setting& s, const std::string& what) {
        if (!expect(v.is_number(), v, what, "a number")) return std::nullopt;
        const double value = v.get<double>();
        if (!std::isfinite(value)) {  // the parser refuses these; kept out all the same
            fail(what + " should be a number, not " + shown(v) + ".");
            return std::nullopt;
        }
        if (s.kind == SettingKind::Choice) {
            if (listed(s, value)) return value;
            refuse_choice(v, s, what);
            return std::nullopt;
        }
        const double kept = widget_value(value, s.limits);
        if (kept != value) note(what, number_text(value), number_text(kept));
        return kept;
    }

    static bool listed(const Setting& s, double value) {
        return std::any_of(s.choices.begin(), s.choices.end(),
                           [&](const SettingChoice& c) { return !c.text && c.number == value; });
    }

    void refuse_choice(const Json& v, const Setting& s, const std::string& what) {
        fail(what + " cannot be " + shown(v) + ": its list holds " + choice_list(s) + ".");
    }

    static std::string limits_text(const Setting& s) {
        return whole_or_number_text(s.limits.minimum) + " to " +
               whole_or_number_text(s.limits.maximum);
    }

    void note(const std::string& what, const std::string& from, const std::string& to) {
        changed.push_back(what + " from " + from + " to " + to);
    }
};

// What a reading gives: its first error and no plan, or the plan and the values it kept
// within their limits.
PlanReadResult result_of(const Reader& r, Plan plan) {
    PlanReadResult result;
    if (r.failed()) {
        result.error = r.error;
        return result;
    }
    result.plan = std::move(plan);
    if (!r.changed.empty()) {
        result.notice = "Values brought within their limits: ";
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
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "The file is empty.";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kDeepestNesting) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        error = "The file is not a plan: it is nested deeper than any plan.";
    } catch (const Json::exception& e) {
        error = "The file is not a plan: " + json_text_problem(e.what()) + ".";
    }
    return std::nullopt;
}

void read_header(Reader& r, const Json& doc) {
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kPlanFormat) {
        r.fail("The file is not a Kelpra plan.");
        return;
    }
    const auto version = doc.find("version");
    if (version == doc.end()) {
        r.fail("The plan does not give its version.");
        return;
    }
    if (!r.expect(version->is_number_integer(), *version, "The plan's version", "a whole number"))
        return;
    if (version->is_number_unsigned() && version->get<std::uint64_t>() > kPlanVersion) {
        r.fail("The plan file is of version " + shown(*version) +
               ", written by a newer Kelpra; this one reads version " +
               std::to_string(kPlanVersion) + ".");
    } else if (version->get<std::int64_t>() < 1) {
        r.fail("The plan's version, " + shown(*version) + ", is not one Kelpra writes.");
    }
}

// The names of the tabs of a file's list for messages: each tab's caption, with its position
// where captions repeat, or "tab 2" while its code is not known.
std::vector<std::string> tab_names(const Json& tabs) {
    Plan codes;
    for (const Json& t : tabs) {
        TabPlan tab;
        const auto code = t.is_object() ? t.find("code") : t.end();
        tab.code = code != t.end() && code->is_string() ? code->get<std::string>() : "";
        codes.tabs.push_back(tab);
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < codes.tabs.size(); ++i) {
        out.push_back(is_subsystem_code(codes.tabs[i].code) ? tab_name(codes, i)
                                                            : "tab " + std::to_string(i + 1));
    }
    return out;
}

// The tab `t` of a file's list, named `name`; `position` counts from 1.
TabPlan read_tab(Reader& r, const Json& t, std::size_t position, const std::string& name,
                 PanelPlan& panel) {
    TabPlan tab;
    const std::string numbered = "tab " + std::to_string(position);
    if (!r.expect(t.is_object(), t, "Tab " + std::to_string(position), "a group of values")) {
        return tab;
    }
    const auto code = t.find("code");
    if (code == t.end()) {
        r.fail("The plan does not give the subsystem code of " + numbered + ".");
    } else if (r.expect(code->is_string(), *code, "The subsystem code of " + numbered, "a text")) {
        if (!is_subsystem_code(code->get<std::string>())) {
            r.fail("The subsystem code of " + numbered + ", " + shown(*code) + ", is not known.");
        }
        tab.code = code->get<std::string>();
    }
    const Json* flags = nullptr;
    for (const FileKey& f : file_keys(true)) {
        if (f.object.empty()) {
            r.read(t, f, name, panel, tab);
            continue;
        }
        if (!flags) {
            const std::string what = "Data Output in " + name;
            flags = r.object(t, "output_flags", what, what);
        }
        if (flags) r.read(*flags, f, name, panel, tab);
    }
    return tab;
}

// The panel, and the tabs named `names`, of the document `doc`.
PlanReadResult read_document(const Json& doc, const std::vector<std::string>* names) {
    Reader r;
    Plan plan;
    TabPlan no_tab;
    read_header(r, doc);
    if (const Json* panel =
            r.object(doc, "panel", "its deployment settings", "The plan's deployment settings")) {
        for (const FileKey& f : file_keys(false)) r.read(*panel, f, "", plan.panel, no_tab);
    }
    const auto tabs = r.failed() ? doc.end() : doc.find("tabs");
    if (!r.failed() && tabs == doc.end()) r.fail("The plan does not give its subsystems.");
    // Each tab is named for messages before any is read, so that a name says where it repeats.
    if (tabs != doc.end() && r.expect(tabs->is_array(), *tabs, "The plan's subsystems", "a list")) {
        const std::vector<std::string> named = names ? *names : tab_names(*tabs);
        for (std::size_t i = 0; i < tabs->size() && !r.failed(); ++i) {
            plan.tabs.push_back(read_tab(r, (*tabs)[i], i + 1, named.at(i), plan.panel));
        }
        // The instrument pings all its subsystems the same way, and so does the window.
        if (const std::size_t i = first_tab_pinging_otherwise(plan); i > 0 && !r.failed()) {
            const auto on_off = [](bool on) { return on ? "ON" : "OFF"; };
            r.fail("Burst Mode is " + std::string(on_off(plan.tabs[i].cbi)) + " in " + named[i] +
                   " and " + on_off(plan.tabs[0].cbi) + " in " + named[0] +
                   ": all subsystems ping in bursts or none.");
        }
    }
    return result_of(r, std::move(plan));
}

}  // namespace

OrderedJson setting_json(const Setting& s, const PanelPlan& panel, const TabPlan& tab) {
    return with_value(s, panel, tab, [](const auto& v) { return value_json(v); });
}

OrderedJson plan_document(const Plan& plan) {
    OrderedJson doc = OrderedJson::object();
    doc["format"] = kPlanFormat;
    doc["version"] = kPlanVersion;
    doc["panel"] = settings_object(plan.panel, nullptr);
    OrderedJson tabs = OrderedJson::array();
    for (const TabPlan& tab : plan.tabs) tabs.push_back(settings_object(plan.panel, &tab));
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

PlanReadResult read_plan_document(const Json& doc, const std::string& tab_named) {
    const std::vector<std::string> names{tab_named};
    return read_document(doc, tab_named.empty() ? nullptr : &names);
}

std::optional<PlanReadResult> read_plan_value(const Plan& part, std::string_view key,
                                              const Json& value, const std::string& tab_named) {
    const bool in_tab = !part.tabs.empty();
    const auto& keys = file_keys(in_tab);
    const auto f = std::find_if(keys.begin(), keys.end(),
                                [&](const FileKey& k) { return k.object.empty() && k.key == key; });
    if (f == keys.end()) return std::nullopt;
    Plan plan = part;
    Reader r;
    Json parent = Json::object();
    parent[std::string(key)] = value;
    TabPlan no_tab;
    const std::string name = !in_tab ? "" : !tab_named.empty() ? tab_named : tab_name(part, 0);
    r.read(parent, *f, name, plan.panel, in_tab ? plan.tabs[0] : no_tab);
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
