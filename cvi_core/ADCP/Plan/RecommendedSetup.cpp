/*
 * Turns a named setup of the descriptions file into a new plan, or into a message saying why not.
 * load_recommended_setup finds the setup in the table, read_recommended_setup fetches its values
 * through SetupReader, and the values become a list of setting changes for set_settings. The plan
 * passed in is never modified. Missing or mistyped members are gathered first and refuse the setup
 * as a whole, so no partly read values reach the change list.
 */
#include "ADCP/Plan/RecommendedSetup.h"

#include <climits>
#include <cstdint>
#include <ostream>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ADCP/AdcpJson.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanEdit.h"

namespace kelpra {

// The second column has to match the item values in plan_limits::recommended_setups, since
// load_recommended_setup compares against it. The first is only the JSON key, so "Seafloor Mount"
// is looked up as "Seafloor".
const std::array<RecommendedSetup, 8> kRecommendedSetups = {{
    {"Default", "Default", false, RecommendedSetup::Recording::untouched},
    {"Seafloor", "Seafloor Mount", true, RecommendedSetup::Recording::on},
    {"MovingBoat", "Moving Boat", true, RecommendedSetup::Recording::off},
    {"WM1", "WM1", false, RecommendedSetup::Recording::untouched},
    {"WM5", "WM5", false, RecommendedSetup::Recording::untouched},
    {"WM8", "WM8", false, RecommendedSetup::Recording::untouched},
    {"Waves", "Waves", true, RecommendedSetup::Recording::on},
    {"DVL", "DVL", true, RecommendedSetup::Recording::off},
}};

// Callers must test for null before building a SetupReader, which makes a std::string of the
// result.
const char* setup_frequency_key(const std::string& ss_code) {
    if (ss_code == "2") return "1200";
    if (ss_code == "3") return "600";
    if (ss_code == "4") return "300";
    return nullptr;
}

namespace {

// Reads the members of "Setups/<key>/<frequency>", collecting the path of every member that
// is missing or of the wrong JSON type.
class SetupReader {
public:
    SetupReader(const AdcpJson& json, const char* key, const char* frequency)
        : json_(json), key_(key), frequency_(frequency) {}

    // The first of "Setups", the setup and the frequency entry that does not exist, or empty.
    std::string missing_entry() const {
        // Asking for a decimal is only a probe for existence: any status other than missing counts
        // as present. Going from the outside in names the outermost entry that is absent.
        if (json_.decimal({"Setups"}).status == JsonStatus::missing) return "Setups";
        if (json_.decimal({"Setups", key_}).status == JsonStatus::missing) {
            return "Setups/" + key_;
        }
        if (json_.decimal({"Setups", key_, frequency_}).status == JsonStatus::missing) {
            return "Setups/" + key_ + "/" + frequency_;
        }
        return "";
    }

    double decimal(const char* member) {
        return check(json_.decimal({"Setups", key_, frequency_, member}), member);
    }
    bool boolean(const char* member) {
        return check(json_.boolean({"Setups", key_, frequency_, member}), member);
    }
    // A whole number; values outside [lo, hi] count as wrong. Widgets clamp what they get,
    // so the default range only keeps the value an int.
    int integer(const char* member, std::int64_t lo = INT_MIN, std::int64_t hi = INT_MAX) {
        auto v = json_.integer({"Setups", key_, frequency_, member});
        // Marking the value as wrong puts it among the problems, so a CWPRT_Mode of 3 refuses the
        // setup instead of being clamped. The narrowed number returned below is then not used.
        if (v && (v.value < lo || v.value > hi)) v.status = JsonStatus::wrong_type;
        return static_cast<int>(check(v, member));
    }

    std::vector<std::string> problems;

private:
    // Returns the value even when the read failed, so that one pass collects every bad member.
    // What was read may be used only once `problems` is found empty.
    template <typename T>
    T check(const JsonValue<T>& v, const char* member) {
        if (!v) problems.push_back("Setups/" + key_ + "/" + frequency_ + "/" + member);
        return v.value;
    }

    // Held by reference, so the parsed file must outlive the reader.
    const AdcpJson& json_;
    const std::string key_;
    const std::string frequency_;
};

// Without `full`, nine of the sixteen members are neither read nor checked and keep the defaults
// of SetupValues. A basic setup therefore loads even if the file has no CWPON or CBI members for
// it.
SetupValues read_values(SetupReader& r, bool full) {
    SetupValues v;
    if (full) v.cwpon = r.boolean("CWPON");
    v.cwpbl = r.decimal("CWPBL");
    v.cwpbs = r.decimal("CWPBS");
    v.cwpbn = r.integer("CWPBN");
    v.lag = r.decimal("CWPBB_Lag");
    v.cwpp = r.integer("CWPP");
    v.cwptbp = r.decimal("CWPTBP");
    if (full) v.cbton = r.boolean("CBTON");
    v.cbttbp = r.decimal("CBTTBP");
    if (full) {
        v.burst = r.boolean("CBI_Enabled");
        // The string is the key as it is looked up, so its spelling has to agree with the file
        // letter by letter.
        v.burst_interval = r.decimal("CBI_BusrtInterval");
        v.num_ens = r.integer("CBI_NumEns");
        v.cwprt_mode = r.integer("CWPRT_Mode", 0, 2);
        v.min_bin = r.integer("CWPRT_MinBin");
        v.max_bin = r.integer("CWPRT_MaxBin");
        v.range_fraction = r.decimal("CWPRT_Pressure");
    }
    return v;
}

}  // namespace

std::optional<SetupValues> read_recommended_setup(const AdcpJson& json,
                                                  const RecommendedSetup& setup,
                                                  const std::string& ss_code, std::ostream& out) {
    // Written before the frequency is known, so a code without setups still leaves this one line.
    out << setup.name << std::endl;
    const char* frequency = setup_frequency_key(ss_code);
    if (!frequency) return std::nullopt;
    out << frequency << "kHz" << std::endl;

    SetupReader reader(json, setup.key, frequency);
    // Checked ahead of the members, so an absent entry is reported once and not as a list of all
    // its members.
    if (const std::string missing = reader.missing_entry(); !missing.empty()) {
        out << "Recommended setup not loaded, AdcpCommands.json lacks " << missing << std::endl;
        return std::nullopt;
    }
    const SetupValues values = read_values(reader, setup.full);
    if (!reader.problems.empty()) {
        std::string names;
        for (const std::string& p : reader.problems) names += (names.empty() ? "" : ", ") + p;
        out << "Recommended setup not loaded, AdcpCommands.json lacks or mistypes " << names
            << std::endl;
        return std::nullopt;
    }
    return values;
}

SetupLoad load_recommended_setup(const Plan& plan, std::size_t tab, const std::string& setup,
                                 const std::optional<AdcpJson>& json, std::ostream& trace) {
    using namespace kelpra;
    SetupLoad out;
    // Each early return from here on leaves out.plan absent, which is how the caller sees that
    // nothing was loaded.
    if (tab >= plan.tabs.size()) {
        out.message = "No such tab.";
        return out;
    }
    const RecommendedSetup* chosen = nullptr;
    for (const RecommendedSetup& s : kRecommendedSetups) {
        if (setup == s.name) chosen = &s;
    }
    // Worked out before the test of `chosen`, because the refusal needs the label too. The
    // dereference relies on the catalogue having "recommended_setup" as a tab setting.
    const std::string shown = choice_label(*find_setting("recommended_setup", true), setup);
    out.edit = "Load " + shown;
    if (!chosen) {
        out.message = "No setup loaded: there is no recommended setup " + shown + ".";
        return out;
    }
    if (!json) {
        out.message = "No setup loaded: AdcpCommands.json could not be read.";
        return out;
    }
    const std::string& code = plan.tabs[tab].code;
    const auto values = read_recommended_setup(*json, *chosen, code, trace);
    if (!values) {
        // An empty result has two causes, a code without setups or faulty entries in the file.
        // Asking for the frequency key again tells them apart; the exact paths went to `trace`
        // only.
        out.message = setup_frequency_key(code)
                          ? "No setup loaded: AdcpCommands.json lacks values of " + shown + "."
                          : "Recommended setups exist only for the 1200, 600 and 300 kHz "
                            "subsystems (codes 2, 3 and 4); nothing was loaded.";
        return out;
    }
    // Stays absent for an untouched setup, which is different from false: false asks for recording
    // to be switched off.
    std::optional<bool> recording;
    if (chosen->recording != RecommendedSetup::Recording::untouched) {
        recording = chosen->recording == RecommendedSetup::Recording::on;
    }
    std::vector<SettingChange> changes =
        recommended_setup_changes(tab, code, *values, chosen->full, recording);
    // The choice goes in the same list as the values, so the tab cannot end up naming a setup
    // whose values were refused.
    changes.push_back({tab, "recommended_setup", setup});
    PlanEdit loaded = set_settings(plan, changes);
    if (!loaded.plan) {
        out.message = loaded.error;
        return out;
    }
    out.plan = std::move(loaded.plan);
    out.message = "Loaded " + shown + " into " + tab_name(*out.plan, tab) + ".";
    // The setup keeps the panel's ensemble interval; say which one its averaging needs. Burst
    // pinging warns of the same averaging only when more than one ping is averaged.
    const TabPlan& t = out.plan->tabs[tab];
    // Taken from the resulting plan and not from the file's values, so the check uses the numbers
    // the plan really holds after set_settings.
    const double cei = out.plan->panel.cei_s;
    // With bursts on and a cwpp of 1 nothing is added; with bursts off, a cwpp of 1 can still
    // bring the note. The setup counts as loaded either way, as this only extends the message and
    // sets needed_cei_s.
    if (!pretty_print_standard(cei, t.cwpp, t.cwptbp_s).warning.empty() && (t.cwpp > 1 || !t.cbi)) {
        out.needed_cei_s = shortest_fitting_cei(t.cwpp, t.cwptbp_s);
        out.message += " Its averaging needs an ensemble interval of at least " +
                       number_text(*out.needed_cei_s) + " s.";
    }
    return out;
}

}  // namespace kelpra
