// kelpra-predict: runs one prediction calculator from the command line and prints its
// result as JSON on standard output.
//
//   kelpra-predict calculate_power CEI=2 DeploymentDuration=30 CWPBB=0
//   kelpra-predict calc_absorption 288000 1490 35 10 0
//   kelpra-predict --plan mooring.kelpra
//   kelpra-predict --plan mooring.kelpra --report mooring.pdf
//   kelpra-predict --plan mooring.kelpra --fit interval

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "ADCP/AdcpJson.h"
#include "ADCP/AppDir.h"
#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "ADCP/Predictor/SoundSpeed.h"
#include "ADCP/Report/PlanJson.h"
#include "print_report.h"

using namespace kelpra;

namespace {

using P = PredictionParams;
using Member = std::variant<std::optional<double> P::*, std::optional<int> P::*,
                            std::optional<bool> P::*, std::optional<std::string> P::*>;

// Ties a name accepted on the command line to the member it sets. The alternative held by `member`
// carries the member's type, which is how assign picks the parser.
struct Field {
    std::string_view name;
    Member member;
};

// The member's own name becomes the command-line name: KELPRA_FIELD(CEI) gives Field{"CEI",
// &P::CEI}. Renaming a member in PredictionParams therefore renames the argument users type.
#define KELPRA_FIELD(name) \
    Field { #name, &P::name }

// Built on the first call and kept for the whole run, so main may hold pointers into it. Lookup is
// by name and the order has no effect, but a member not listed here cannot be set from the command
// line.
const std::vector<Field>& fields() {
    static const std::vector<Field> all{
        KELPRA_FIELD(CWPP),
        KELPRA_FIELD(CWPBS),
        KELPRA_FIELD(CWPBB_LagLength),
        KELPRA_FIELD(BeamAngle),
        KELPRA_FIELD(CWPBB),
        KELPRA_FIELD(SystemFrequency),
        KELPRA_FIELD(SpeedOfSound),
        KELPRA_FIELD(CyclesPerElement),
        KELPRA_FIELD(SNR),
        KELPRA_FIELD(Beta),
        KELPRA_FIELD(NbFudge),
        KELPRA_FIELD(CWPON),
        KELPRA_FIELD(CWPBN),
        KELPRA_FIELD(CWPBL),
        KELPRA_FIELD(CBTON),
        KELPRA_FIELD(CBTBB),
        KELPRA_FIELD(BeamDiameter),
        KELPRA_FIELD(BroadbandPower),
        KELPRA_FIELD(Salinity),
        KELPRA_FIELD(Temperature),
        KELPRA_FIELD(XdcrDepth),
        KELPRA_FIELD(CEI),
        KELPRA_FIELD(DeploymentDuration),
        KELPRA_FIELD(Beams),
        KELPRA_FIELD(CWPTBP),
        KELPRA_FIELD(SystemBootPower),
        KELPRA_FIELD(SystemWakeUpTime),
        KELPRA_FIELD(SystemInitPower),
        KELPRA_FIELD(SystemInitTime),
        KELPRA_FIELD(SystemSavePower),
        KELPRA_FIELD(SystemSaveTime),
        KELPRA_FIELD(SystemSleepPower),
        KELPRA_FIELD(IsBurst),
        KELPRA_FIELD(EnsemblesPerBurst),
        KELPRA_FIELD(CBI),
        KELPRA_FIELD(CBI_BurstInterval),
        KELPRA_FIELD(CBI_NumEns),
        KELPRA_FIELD(PowerUsage),
        KELPRA_FIELD(BatteryCapacity),
        KELPRA_FIELD(BatteryDerate),
        KELPRA_FIELD(BatterySelfDischarge),
        KELPRA_FIELD(CEOUTPUT),
        KELPRA_FIELD(IsE0000001),
        KELPRA_FIELD(IsE0000002),
        KELPRA_FIELD(IsE0000003),
        KELPRA_FIELD(IsE0000004),
        KELPRA_FIELD(IsE0000005),
        KELPRA_FIELD(IsE0000006),
        KELPRA_FIELD(IsE0000007),
        KELPRA_FIELD(IsE0000008),
        KELPRA_FIELD(IsE0000009),
        KELPRA_FIELD(IsE0000010),
        KELPRA_FIELD(IsE0000011),
        KELPRA_FIELD(IsE0000012),
        KELPRA_FIELD(IsE0000013),
        KELPRA_FIELD(IsE0000014),
        KELPRA_FIELD(IsE0000015),
    };
    return all;
}

using Json = nlohmann::ordered_json;

// A result as one line of JSON, as this tool has always written it: ", " between items, ": "
// after a key, numbers in the number-text rule (the library writes 1e15 as "1e+15" and -0.0
// as "-0.0"); the library writes everything else, texts with their escapes.
std::string json_line(const Json& j) {
    std::string out;
    // Empty before the first item and ", " after it, so no comma leads or trails: an object with a
    // = 1 and b = [2, 3] is written {"a": 1, "b": [2, 3]}. Keys pass through json_line too, which
    // gives them the same escapes as text values.
    const char* separator = "";
    switch (j.type()) {
        case Json::value_t::object:
            out = "{";
            for (const auto& item : j.items()) {
                out += separator + json_line(item.key()) + ": " + json_line(item.value());
                separator = ", ";
            }
            return out + "}";
        case Json::value_t::array:
            out = "[";
            for (const Json& item : j) {
                out += separator + json_line(item);
                separator = ", ";
            }
            return out + "]";
        // Only floating-point values take this path; integers and booleans are written by the
        // library below.
        case Json::value_t::number_float:
            return number_text(j.get<double>());
        default:
            // The indent of -1 keeps the text on one line, non-ASCII characters stay as they are,
            // and invalid UTF-8 is replaced where the library's default handler would throw.
            return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// The nine terms (watt-hours over the deployment), the runs they are spent and the total.
Json json_breakdown(const PowerBreakdown& b) {
    // Json is the ordered variant, so keys print in the order they are added here: the terms
    // first, then runs and total. Names and values are paired by index, so power_term_names and
    // power_terms_wh must list the terms in the same order.
    Json out = Json::object();
    const auto wh = power_terms_wh(b);
    for (std::size_t i = 0; i < wh.size(); ++i) out[std::string(power_term_names()[i])] = wh[i];
    out["runs"] = b.runs;
    out["total"] = power_total(b);
    return out;
}

// Bytes per ensemble of each data set, the format's own bytes and the ensemble size.
Json json_breakdown(const EnsembleBreakdown& b) {
    Json out = Json::object();
    // Paired by index as well: data_set_names must follow the order of data_set_bytes.
    for (std::size_t i = 0; i < b.data_set_bytes.size(); ++i) {
        out[std::string(data_set_names()[i])] = b.data_set_bytes[i];
    }
    out["format"] = b.format_bytes;
    out["total"] = ensemble_total(b);
    return out;
}

constexpr const char* kFlags = "IsE0000001..IsE0000015";
// Shared by the four power calculators and used for the help text only. Nothing compares it with
// what a calculator reads, so a parameter added there has to be added here by hand.
constexpr const char* kPowerParams =
    "CEI DeploymentDuration Beams SystemFrequency CWPON CWPBL CWPBS CWPBN CWPBB_LagLength CWPBB "
    "CWPP CWPTBP CBTON CBTBB BeamAngle SpeedOfSound SystemBootPower SystemWakeUpTime "
    "SystemInitPower SystemInitTime BroadbandPower SystemSavePower SystemSaveTime "
    "SystemSleepPower BeamDiameter CyclesPerElement Salinity Temperature XdcrDepth";

// One signature for all calculators lets main run whichever was named without knowing its result
// type. `params` is shown by the help and is not used to check arguments.
struct Calculator {
    std::string_view name;
    std::string params;
    std::function<Json(const P&, const PredictorDefaults&, PredictorMessages*)> run;
};

// Each entry wraps a calculator's result as Json, so adding an entry is enough for both main and
// the help to pick it up. Those with a struct result need a conversion of their own, such as
// json_breakdown.
const std::vector<Calculator>& calculators() {
    static const std::vector<Calculator> all{
        {"calculate_predicted_range",
         "CWPON CWPBB CWPBS CWPBN CWPBL CBTON CBTBB SystemFrequency BeamDiameter "
         "CyclesPerElement BeamAngle SpeedOfSound CWPBB_LagLength BroadbandPower Salinity "
         "Temperature XdcrDepth",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             const auto r = calculate_predicted_range(p, d, m);
             // The figures are printed without names, so this order is what readers of the output
             // rely on: bottom track, water profile, first bin, configured.
             return Json::array(
                 {r.bottom_track_m, r.water_profile_m, r.first_bin_m, r.configured_m});
         }},
        {"calculate_std",
         "CWPP CWPBS CWPBB_LagLength BeamAngle CWPBB SystemFrequency SpeedOfSound "
         "CyclesPerElement SNR Beta NbFudge",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_std(p, d, m));
         }},
        {"calculate_max_velocity",
         "CWPBB CWPBB_LagLength CWPBS BeamAngle SystemFrequency SpeedOfSound CyclesPerElement",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_max_velocity(p, d, m));
         }},
        {"calculate_power", std::string(kPowerParams) + " IsBurst EnsemblesPerBurst",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_power(p, d, m));
         }},
        {"calculate_burst_power", std::string(kPowerParams) + " CBI CBI_BurstInterval CBI_NumEns",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_burst_power(p, d, m));
         }},
        {"calculate_power_breakdown", std::string(kPowerParams) + " IsBurst EnsemblesPerBurst",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return json_breakdown(calculate_power_breakdown(p, d, m));
         }},
        {"calculate_burst_power_breakdown",
         std::string(kPowerParams) + " CBI CBI_BurstInterval CBI_NumEns",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return json_breakdown(calculate_burst_power_breakdown(p, d, m));
         }},
        {"calculate_number_batteries",
         "PowerUsage DeploymentDuration BatteryCapacity BatteryDerate BatterySelfDischarge",
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_number_batteries(p, d, m));
         }},
        {"calculate_storage_amount",
         std::string("CEOUTPUT CWPBN Beams DeploymentDuration CEI ") + kFlags,
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_storage_amount(p, d, m));
         }},
        {"calculate_burst_storage_amount",
         std::string("CEOUTPUT CBI_NumEns CBI_BurstInterval CWPBN Beams DeploymentDuration ") +
             kFlags,
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_burst_storage_amount(p, d, m));
         }},
        {"calculate_ensemble_size", std::string("CEOUTPUT CWPBN Beams ") + kFlags,
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return Json(calculate_ensemble_size(p, d, m));
         }},
        {"calculate_ensemble_breakdown", std::string("CEOUTPUT CWPBN Beams ") + kFlags,
         [](const P& p, const PredictorDefaults& d, PredictorMessages* m) {
             return json_breakdown(calculate_ensemble_breakdown(p, d, m));
         }},
    };
    return all;
}

// Accepts the text only if all of it is one finite number. "1.5x" stops before its end, "1e400" is
// out of range, "inf" parses but is not finite, and an empty text or a leading space or plus sign
// does not parse. from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<double> parse_double(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whole numbers only: "2.0" stops at the point and is refused rather than cut to 2, and 3000000000
// is refused as too large for a 32-bit int.
std::optional<int> parse_int(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The match is exact, so "True" or "yes" is refused.
std::optional<bool> parse_bool(std::string_view s) {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

// Sets the named member from `value`; false when the text does not fit the member's kind.
bool assign(P& p, const Member& member, std::string_view value) {
    // The lambda is compiled once for each kind of member, and T, the type inside the optional,
    // selects the parser. A failed parse leaves the member empty, which is what the returned
    // has_value() reports. The text branch takes anything, so "CEOUTPUT=" sets an empty text and
    // succeeds.
    return std::visit(
        [&](auto m) {
            using T = typename std::remove_reference_t<decltype(p.*m)>::value_type;
            if constexpr (std::is_same_v<T, double>) {
                p.*m = parse_double(value);
            } else if constexpr (std::is_same_v<T, int>) {
                p.*m = parse_int(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                p.*m = parse_bool(value);
            } else {
                p.*m = std::string(value);
            }
            return (p.*m).has_value();
        },
        member);
}

// Writes the calculators' messages to standard error. 2 when a figure fell back to its
// neutral value because of the defaults file (the result is then not written), else 0.
int report_messages(const PredictorMessages& messages) {
    for (const std::string& line : messages.lines) std::cerr << "kelpra-predict: " << line << "\n";
    std::cerr << std::flush;
    // Messages alone do not stop the run: without defaults_failed they are printed and the result
    // still follows.
    return messages.defaults_failed ? 2 : 0;
}

// Returns the exit status so that main can report and leave in one statement. Bad usage is 2,
// while a plan that cannot be read, fitted or printed ends with 1.
int usage_error(const std::string& text) {
    std::cerr << "kelpra-predict: " << text << " (see kelpra-predict --help)" << std::endl;
    return 2;
}

void print_help() {
    std::cout << "Usage: kelpra-predict CALCULATOR [NAME=VALUE ...]\n"
                 "       kelpra-predict calc_absorption FREQUENCY_HZ SPEED_OF_SOUND SALINITY "
                 "TEMPERATURE DEPTH_M\n"
                 "       kelpra-predict calculate_battery_usage ENERGY_WH BATTERIES "
                 "CAPACITY_WH [DERATE]\n"
                 "       kelpra-predict bytes_2_human_readable BYTES\n"
                 "       kelpra-predict --plan FILE [--report OUT.pdf | --fit interval|pings|lag]\n"
                 "       kelpra-predict --settings\n"
                 "       kelpra-predict sea_water_sound_speed TEMPERATURE_C SALINITY_PPT "
                 "DEPTH_M [LATITUDE_DEG]\n"
                 "Prints the result as JSON. Parameters left out take their defaults from\n"
                 "predictor.json; a parameter the calculator does not take is ignored.\n"
                 "Flags are true/false (or 1/0); CEOUTPUT is a text.\n"
                 "--plan evaluates a plan file (.kelpra) or a command file as the window does\n"
                 "and prints every tab's predictions and texts, the totals and the command file;\n"
                 "with --report it writes the plan's printed report (PDF) instead; with --fit it\n"
                 "prints the plan that lasts the deployment by the shortest ensemble interval or\n"
                 "the most pings per ensemble, or with the lags that keep the velocities of the\n"
                 "expected water from wrapping (exit status 1 when nothing fits).\n"
                 "--settings prints the catalogue of a plan's settings: key, label, unit, limits,\n"
                 "choices, default and tooltip of each.\n"
                 "\nCalculators:\n";
    // The list comes from the table, so new calculators show up by themselves. The commands main
    // handles by name are written out in the text above and must be kept in step by hand.
    for (const auto& c : calculators()) std::cout << "  " << c.name << ": " << c.params << "\n";
}

// The numbers after the calculator name; absent unless there are `min` to `max` of them, all
// finite numbers.
std::optional<std::vector<double>> positional(int argc, char** argv, std::size_t min,
                                              std::size_t max) {
    // Leaves out the program and the calculator name. main has already refused argc below 2;
    // without that, the difference would be negative and wrap to a huge count.
    const auto count = static_cast<std::size_t>(argc - 2);
    // Once this passes, callers may index the first `min` values without a check and need to test
    // the size only for optional ones.
    if (count < min || count > max) return std::nullopt;
    std::vector<double> values;
    for (int i = 2; i < argc; ++i) {
        const auto v = parse_double(argv[i]);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

}  // namespace

// Tries the commands with their own argument forms first, and takes any other name as a calculator
// with NAME=VALUE arguments. Results go to standard output and messages to standard error, so the
// output can be piped as JSON.
int main(int argc, char** argv) {
    if (argc < 2) return usage_error("no calculator given");
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h") {
        print_help();
        return 0;
    }

    if (name == "--settings") {
        if (argc != 2) return usage_error("--settings takes nothing more");
        // Tooltips from the command descriptions; the search's trace goes to standard error.
        std::error_code ec;
        // The error_code form does not throw when the working directory is gone; the search then
        // starts from ".".
        const auto cwd = std::filesystem::current_path(ec);
        const auto descriptions = get_json(ec ? "." : cwd, app_dir() / "Kelpra_view", std::cerr);
        // Without the descriptions the catalogue is still printed, with empty tooltips, and a
        // command that has none gets an empty text too.
        std::cout << settings_json([&](const std::string& command) {
            if (!descriptions) return std::string();
            return descriptions->tooltip(command, std::cerr).value_or("");
        });
        return 0;
    }
    if (name == "--plan") {
        // Five arguments are the program, --plan, the file, the option and its value. An option
        // without its value makes argc 4, which matches none of the accepted forms and ends in the
        // usage error.
        const bool report = argc == 5 && std::string_view(argv[3]) == "--report";
        const bool fit = argc == 5 && std::string_view(argv[3]) == "--fit";
        if (argc != 3 && !report && !fit) {
            return usage_error(
                "--plan takes one plan or command file, --report a PDF file and --fit "
                "interval, pings or lag");
        }
        // Checked before the file is opened, so a mistyped mode is reported as a usage error
        // whatever the state of the plan.
        if (fit && std::string_view(argv[4]) != "interval" &&
            std::string_view(argv[4]) != "pings" && std::string_view(argv[4]) != "lag") {
            return usage_error("--fit takes interval, pings or lag");
        }
        const PlanReadResult read = open_plan_file(argv[2]);
        if (!read.plan) {
            std::cerr << "kelpra-predict: " << read.error << std::endl;
            return 1;
        }
        // Values brought within the widgets' limits, or command lines skipped.
        if (!read.notice.empty()) std::cerr << "kelpra-predict: " << read.notice << std::endl;
        const PlanEvaluation evaluation = evaluate_plan(*read.plan);
        // Comes before every kind of output, so when a figure fell back to its neutral value
        // neither JSON nor a PDF is written.
        if (const int status = report_messages(evaluation.messages)) return status;
        if (report) {
            const std::string error =
                print_report(*read.plan, evaluation, argv[2], argv[4], argv[0]);
            // An empty text means the report was written.
            if (error.empty()) return 0;
            std::cerr << "kelpra-predict: " << error << std::endl;
            return 1;
        }
        if (fit) {
            std::string error;
            // An absent result comes with its reason in `error` and ends with status 1, so scripts
            // can tell "nothing fits" from the 2 of bad usage.
            const auto json = plan_fit_json(*read.plan, argv[4], error);
            if (!json) {
                std::cerr << "kelpra-predict: " << error << std::endl;
                return 1;
            }
            std::cout << *json;
            return 0;
        }
        std::cout << plan_report_json(*read.plan, evaluation);
        return 0;
    }
    if (name == "calc_absorption") {
        const auto v = positional(argc, argv, 5, 5);
        if (!v) return usage_error("calc_absorption takes five numbers");
        std::cout << json_line(calc_absorption((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4]))
                  << std::endl;
        return 0;
    }
    if (name == "calculate_battery_usage") {
        const auto v = positional(argc, argv, 3, 4);
        // The count is parsed as a double, so "2" and "2.0" both pass, while 2.5 differs from its
        // truncated 2 and is refused. The limit of 1e9 keeps the cast below within an int, where a
        // larger value would be undefined behaviour.
        if (!v || std::trunc((*v)[1]) != (*v)[1] || std::abs((*v)[1]) > 1e9) {
            return usage_error(
                "calculate_battery_usage takes ENERGY_WH BATTERIES CAPACITY_WH "
                "[DERATE], BATTERIES a whole number");
        }
        const int batteries = static_cast<int>((*v)[1]);
        // Without DERATE the argument is left out of the call, so the default stays defined by
        // calculate_battery_usage alone.
        const double usage = v->size() == 4
                                 ? calculate_battery_usage((*v)[0], batteries, (*v)[2], (*v)[3])
                                 : calculate_battery_usage((*v)[0], batteries, (*v)[2]);
        std::cout << json_line(usage) << std::endl;
        return 0;
    }
    if (name == "bytes_2_human_readable") {
        const auto v = positional(argc, argv, 1, 1);
        // Parsed as a double, so counts beyond the range of an int are accepted, and so are
        // fractions.
        if (!v || (*v)[0] < 0) {
            return usage_error("bytes_2_human_readable takes one byte count, 0 or more");
        }
        std::cout << json_line(bytes_2_human_readable((*v)[0])) << std::endl;
        return 0;
    }

    if (name == "sea_water_sound_speed") {
        const auto v = positional(argc, argv, 3, 4);
        if (!v) return usage_error("sea_water_sound_speed takes three or four numbers");
        // The latitude is 45 degrees when the fourth number is left out.
        const SeaWaterSoundSpeed c =
            sea_water_sound_speed((*v)[0], (*v)[1], (*v)[2], v->size() == 4 ? (*v)[3] : 45.0);
        Json out = Json::object();
        out["speed_of_sound"] = c.m_s;
        out["extrapolated"] = c.extrapolated;
        std::cout << json_line(out) << std::endl;
        return 0;
    }

    // Points into the static table, which outlives this use.
    const Calculator* calculator = nullptr;
    for (const auto& c : calculators()) {
        if (c.name == name) calculator = &c;
    }
    if (!calculator) return usage_error("unknown calculator '" + std::string(name) + "'");

    // Every parameter starts out absent, and the ones not given stay so; that is how a calculator
    // knows to take its default.
    P params;
    // Arguments apply from left to right and a repeated name overwrites: "CEI=2 CEI=3" runs with
    // 3.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Splits at the first "=", so later ones belong to the value: "CEOUTPUT=a=b" sets "a=b". A
        // position of 0, as in "=5", means the name is missing.
        const auto eq = arg.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            return usage_error("malformed argument '" + std::string(arg) +
                               "', expected NAME=VALUE");
        }
        const std::string_view key = arg.substr(0, eq);
        const Field* field = nullptr;
        for (const auto& f : fields()) {
            if (f.name == key) field = &f;
        }
        // Only names outside fields() are refused. A known parameter that the chosen calculator
        // does not use is still parsed and stored, so its value must be well formed.
        if (!field) return usage_error("unknown parameter '" + std::string(key) + "'");
        if (!assign(params, field->member, arg.substr(eq + 1))) {
            return usage_error("malformed value in '" + std::string(arg) + "'");
        }
    }
    PredictorMessages messages;
    // The defaults are read only after all arguments have passed, so a usage error does not depend
    // on the defaults file.
    const Json result = calculator->run(params, PredictorDefaults::read(), &messages);
    // Must stay ahead of the output: a result that rests on failed defaults would otherwise be
    // printed as if it were a real figure.
    if (const int status = report_messages(messages)) return status;
    std::cout << json_line(result) << std::endl;
    return 0;
}
