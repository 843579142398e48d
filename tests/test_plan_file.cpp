/*
 * Sends plans through write_plan and read_plan, then changes the written text in many ways to pin
 * what the reader refuses, what it corrects and how it words both. Most changes start from one
 * two-tab plan, whose text is parsed into an ordered JSON document, altered, dumped and read
 * again. A walk over that document lists its members by path; the same path leads back to the node
 * to erase or replace and gives the words the error should hold. A refused file yields an error
 * and no plan, a corrected one a plan and a notice. The last test works on disk, where plans must
 * be told from command files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/Settings.h"
#include "random_plan.h"
#include "temp_folder.h"

using namespace kelpra;

namespace {

using Json = nlohmann::ordered_json;

// A plan with two tabs of different set-ups, enough to reach every key of a plan file.
Plan two_tab_plan() {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("3"));
    plan.tabs.push_back(default_tab_plan("A"));
    // Both tabs get the same burst switch, since the reader refuses a plan in which some tabs ping
    // in bursts and others do not.
    plan.tabs[1].cbi = plan.tabs[0].cbi = true;
    return plan;
}

// A member or list element of a plan file: its key path as the reader names it
// ("tabs[1].output_flags.nmea") and the keys and indexes that lead to it.
struct Member {
    std::string path;
    // Held as JSON values so that one list takes both text keys and numeric indexes; is_string()
    // tells them apart when the path is followed.
    std::vector<Json> steps;
};

// Walks depth first and adds a member before its children, so `out` follows the order of the file.
// Values that are neither object nor list end the walk.
void collect(const Json& node, const Member& at, std::vector<Member>& out) {
    const auto add = [&](const std::string& path, const Json& step, const Json& child) {
        // Copies the parent's steps and adds one, so each member carries its full way from the
        // root and can be followed without the others.
        Member m{path, at.steps};
        m.steps.push_back(step);
        out.push_back(m);
        collect(child, m, out);
    };
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A key at the top gets no leading dot. The path grows from "tabs" to "tabs[1]", then
            // "tabs[1].output_flags" and "tabs[1].output_flags.nmea".
            add(at.path.empty() ? key : at.path + "." + key, key, value);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            add(at.path + "[" + std::to_string(i) + "]", i, node[i]);
        }
    }
}

std::vector<Member> members(const Json& doc) {
    std::vector<Member> out;
    // The root goes in with an empty path and is not listed itself, so every member has at least
    // one step, which value_of and parent_of's callers need for steps.back().
    collect(doc, {}, out);
    return out;
}

// The object or list that holds `m`.
Json& parent_of(Json& doc, const Member& m) {
    Json* node = &doc;
    // Stops one step short of the member. Writing i + 1 < size() rather than subtracting from the
    // unsigned size keeps an empty list from wrapping round. The path must come from a document of
    // the same shape, because [] on a JSON object adds a key that is not there.
    for (std::size_t i = 0; i + 1 < m.steps.size(); ++i) {
        node = m.steps[i].is_string() ? &(*node)[m.steps[i].get<std::string>()]
                                      : &(*node)[m.steps[i].get<std::size_t>()];
    }
    return *node;
}

Json& value_of(Json& doc, const Member& m) {
    // Returns a reference into `doc`, so assigning to it changes the document in place. `last`
    // refers to the member, not to the document.
    const Json& last = m.steps.back();
    Json& parent = parent_of(doc, m);
    return last.is_string() ? parent[last.get<std::string>()] : parent[last.get<std::size_t>()];
}

// A value of another JSON type than `v`; a number is replaced by a number written as text.
Json wrong_type(const Json& v) {
    // Numbers become "1" rather than any text, which shows that the reader does not turn a number
    // in quotes into a number.
    if (v.is_boolean() || v.is_object() || v.is_array()) return "x";
    if (v.is_string()) return 1;
    return "1";
}

// The words a message about the member `m` of the file of `plan` names it by: a setting's
// name, and in a tab the tab's name; a tab's subsystem code by the tab's position; the other
// members (the header, the lists) by no fixed words.
std::string named_in_message(const Plan& plan, const Member& m) {
    const std::string& path = m.path;
    if (path.rfind("panel.", 0) == 0) {
        // Drops the six characters of "panel." and looks the rest up among the panel's settings.
        // The result is dereferenced unchecked, so each panel key in the file must be a known
        // setting.
        return setting_name(*find_setting(path.substr(6), false));
    }
    // "]." occurs only in paths that go inside a tab; "tabs" and "tabs[1]" have none and return no
    // words.
    const auto dot = path.find("].");
    if (path.rfind("tabs[", 0) != 0 || dot == std::string::npos) return "";
    // Takes the digits between the bracket at 4 and the one at `dot`. For "tabs[1].cwpbn", `dot`
    // is 6, which gives tab 1 and the key "cwpbn" from position 8.
    const std::size_t tab = std::stoul(path.substr(5, dot - 5));
    const std::string key = path.substr(dot + 2);
    // A tab's name is built on its code, so a missing or wrong code can only be reported by
    // position, counted from 1 for the reader.
    if (key == "code") return "subsystem code of tab " + std::to_string(tab + 1);
    // The flags as a group are an object and not a setting of the catalogue, so their words are
    // given here; a single flag is looked up by its full key below.
    if (key == "output_flags") return "Data Output in " + tab_name(plan, tab);
    return std::string(setting_name(*find_setting(key, true))) + " in " + tab_name(plan, tab);
}

// A message names no member by its key in the file: no key path reaches a planner.
void expect_plain(const std::string& message, const Member& m) {
    EXPECT_FALSE(message.empty()) << m.path;
    // Top-level names such as "version" are ordinary words that a message may well use, so only
    // paths with a dot or bracket are searched for.
    if (m.path.find_first_of(".[") != std::string::npos) {
        EXPECT_EQ(message.find(m.path), std::string::npos) << m.path << ": " << message;
    }
    EXPECT_EQ(message.find("tabs["), std::string::npos) << m.path << ": " << message;
    // Keys such as cei_s carry an underscore and the labels do not, so an underscore in a message
    // gives away a key even without its path.
    EXPECT_EQ(message.find('_'), std::string::npos) << m.path << ": " << message;
}

// The file of `plan` after `change`.
std::string with(const Plan& plan, const std::function<void(Json&)>& change) {
    // The ordered JSON type keeps the keys in the order written, so the text read back differs
    // from the plan's file by `change` and the final line break.
    Json doc = Json::parse(write_plan(plan));
    change(doc);
    return doc.dump(2);
}

}  // namespace

TEST(PlanFile, RandomPlansComeBackUnchanged) {
    // The fixed seed repeats the same number sequence on each run, so the index in a failure
    // message leads back to the same plan.
    std::mt19937 rng(20261215);
    for (int i = 0; i < 300; ++i) {
        const Plan plan = random_plan(rng);
        const std::string text = write_plan(plan);
        const PlanReadResult read = read_plan(text);
        ASSERT_TRUE(read.plan) << "plan " << i << ": " << read.error;
        EXPECT_EQ(*read.plan, plan) << "plan " << i;
        // An empty notice shows that no value was clamped or rounded on the way. Without this
        // check, a correction would show up only as a difference between plans.
        EXPECT_EQ(read.notice, "") << "plan " << i;
        EXPECT_EQ(command_file_text(*read.plan), command_file_text(plan)) << "plan " << i;
        // Writing again must give the same bytes, which also catches a change of form that leaves
        // the values equal, such as 1 for 1.0.
        EXPECT_EQ(write_plan(*read.plan), text) << "plan " << i;
    }
}

// Whole settings are written without a decimal point and real ones with it, as 35 and 1490.0. The
// form matters, because the reader refuses 30.0 for a whole number.
TEST(PlanFile, WrittenInAFixedForm) {
    // The start state: what files of this version hold, key for key.
    EXPECT_EQ(write_plan(Plan{}),
              "{\n"
              "  \"format\": \"kelpra-plan\",\n"
              "  \"version\": 1,\n"
              "  \"panel\": {\n"
              "    \"deployment_duration_days\": 1,\n"
              "    \"cei_s\": 1.0,\n"
              "    \"salinity_ppt\": 35,\n"
              "    \"temperature_c\": 10,\n"
              "    \"adcp_depth_m\": 0,\n"
              "    \"speed_of_sound_m_s\": 1490.0,\n"
              "    \"data_format\": \"CVB\",\n"
              "    \"coordinate_transform\": \"Beam\",\n"
              "    \"recording\": true,\n"
              "    \"subsystem_choice\": \"2\",\n"
              "    \"battery_capacity_wh\": 440,\n"
              "    \"num_batteries\": 2,\n"
              "    \"storage_gb\": 32\n"
              "  },\n"
              "  \"tabs\": []\n"
              "}\n");
    // A tab's keys follow its members, the output flags last in CED order.
    const std::string text = write_plan(two_tab_plan());
    std::size_t at = 0;
    for (const char* key :
         {"\"code\"", "\"cwpon\"", "\"cwpbl_m\"", "\"cwprt_mode\"", "\"cbi\"", "\"beams\"",
          "\"recommended_setup\"", "\"output_flags\"", "\"beam_vel\"", "\"range_tracking\""}) {
        // Each search starts where the last key was found, so a key that stands earlier is not
        // seen. Once one is missing, `at` is npos and the later searches fail too; the first
        // failure names the culprit.
        const std::size_t next = text.find(key, at);
        EXPECT_NE(next, std::string::npos) << key << " after position " << at;
        at = next;
    }
}

TEST(PlanFile, EachMissingKeyIsNamedAndNothingIsRead) {
    const Plan plan = two_tab_plan();
    const Json doc = Json::parse(write_plan(plan));
    const std::vector<Member> all = members(doc);
    // Confirms that the walk reached the last flag of the last tab; a walk that ended early would
    // let the loop pass on fewer members.
    ASSERT_EQ(all.back().path, "tabs[1].output_flags.range_tracking");
    for (const Member& m : all) {
        if (!m.steps.back().is_string()) continue;  // a tab may go: that is a plan of fewer tabs
        Json damaged = doc;
        // Erasing takes the whole subtree along, so this also covers a file without its panel, its
        // list of tabs or a tab's output flags.
        parent_of(damaged, m).erase(m.steps.back().get<std::string>());
        const PlanReadResult read = read_plan(damaged.dump(2));
        EXPECT_FALSE(read.plan) << m.path;
        const std::string named = named_in_message(plan, m);
        if (!named.empty()) {
            EXPECT_EQ(read.error.rfind("The plan does not give ", 0), 0u) << read.error;
            // The full stop after the name makes the name end the sentence, so a longer name that
            // merely starts alike does not pass.
            EXPECT_NE(read.error.find(named + "."), std::string::npos)
                << m.path << ": " << read.error;
        }
        expect_plain(read.error, m);
    }
}

TEST(PlanFile, EachValueOfTheWrongTypeIsNamedAndNothingIsRead) {
    const Plan plan = two_tab_plan();
    const Json doc = Json::parse(write_plan(plan));
    for (const Member& m : members(doc)) {
        Json damaged = doc;
        Json& value = value_of(damaged, m);
        // The new value is made from the old one before the assignment overwrites it. Objects and
        // lists are replaced whole by a text.
        value = wrong_type(value);
        const PlanReadResult read = read_plan(damaged.dump(2));
        EXPECT_FALSE(read.plan) << m.path;
        // Members without fixed words give an empty text, which is found in any message; for
        // those, only the refusal and expect_plain say something.
        EXPECT_NE(read.error.find(named_in_message(plan, m)), std::string::npos)
            << m.path << ": " << read.error;
        expect_plain(read.error, m);
    }
}

TEST(PlanFile, RefusedFiles) {
    const Plan plan = two_tab_plan();
    const auto set = [&](auto change) { return with(plan, change); };
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // a part of the message
    };
    // Choices and whole numbers have no nearest value to fall back on when a list lacks the value
    // or an int cannot hold it, so these files are refused. 1LL << 31 is 2147483648, one more than
    // a 32-bit int holds. In the last case the opening brace is column 1 and the text's opening
    // quote column 12; kelpra-plan fills 13 to 23, which puts the bad byte at 24.
    const Case cases[] = {
        {"not JSON: line and column named", "{\n  \"format\": \"kelpra-plan\",\n  oops\n}",
         "The file is not a plan: its text is damaged at line 3, column 3."},
        {"empty file", "", "The file is empty."},
        {"a list, not a plan", "[1, 2]", "The file is not a Kelpra plan."},
        {"another program's JSON", "{\"name\": \"x\"}", "The file is not a Kelpra plan."},
        {"another format", set([](Json& d) { d["format"] = "kelpra-setup"; }),
         "The file is not a Kelpra plan."},
        {"newer version", set([](Json& d) { d["version"] = 2; }),
         "version 2, written by a newer Kelpra; this one reads version 1."},
        {"version beyond any integer", set([](Json& d) { d["version"] = 18446744073709551615ULL; }),
         "newer Kelpra"},
        {"version 0", set([](Json& d) { d["version"] = 0; }),
         "The plan's version, 0, is not one Kelpra writes."},
        {"version as a fraction", set([](Json& d) { d["version"] = 1.5; }),
         "The plan's version should be a whole number, not 1.5."},
        {"unknown subsystem code", set([](Json& d) { d["tabs"][1]["code"] = "5"; }),
         "The subsystem code of tab 2, \"5\", is not known."},
        {"lower-case code", set([](Json& d) { d["tabs"][0]["code"] = "a"; }),
         "The subsystem code of tab 1, \"a\", is not known."},
        {"panel's subsystem choice", set([](Json& d) { d["panel"]["subsystem_choice"] = ""; }),
         "Subsystem \"\" is not a known subsystem code."},
        {"beam angle no list holds", set([](Json& d) { d["tabs"][0]["beam_angle_deg"] = 25; }),
         "Beam Angle in [3] - 600 kHz cannot be 25: its list holds 20, 0, 30."},
        {"beam diameter no list holds",
         set([](Json& d) { d["tabs"][0]["beam_diameter_in"] = 1.3; }),
         "cannot be 1.3: its list holds 3 (3 inch), 2 (2 inch), 1.35 (1.35 inch), 1.25 (1.25 "
         "inch)."},
        {"pulse type code of no list item", set([](Json& d) { d["tabs"][0]["cwpbb"] = 2; }),
         "Pulse Type in [3] - 600 kHz cannot be 2: its list holds 1 (Broadband), 0 "
         "(Narrowband), 4 (Pulse-Coherent)."},
        {"data format", set([](Json& d) { d["panel"]["data_format"] = "cvb"; }),
         "Data Format cannot be \"cvb\": its list holds \"CVB\", \"PD0\"."},
        {"battery", set([](Json& d) { d["panel"]["battery_capacity_wh"] = 441; }),
         "its list holds 440 (Alkaline [440 W-Hr]), 2100 (Lithium [2100 W-Hr])."},
        {"battery beyond int", set([](Json& d) { d["panel"]["battery_capacity_wh"] = 1LL << 31; }),
         "Battery Type cannot be 2147483648: its list holds"},
        {"setup name", set([](Json& d) { d["tabs"][0]["recommended_setup"] = "WM9"; }),
         "Recommend Setting in [3] - 600 kHz cannot be \"WM9\": its list holds"},
        {"fraction for a whole number", set([](Json& d) { d["tabs"][0]["cwpbn"] = 30.5; }),
         "Number of Bins (bins) in [3] - 600 kHz should be a whole number, not 30.5."},
        {"whole number as a real", set([](Json& d) { d["tabs"][0]["cwpbn"] = 30.0; }),
         "should be a whole number"},
        {"whole number beyond int", set([](Json& d) { d["panel"]["storage_gb"] = 1LL << 31; }),
         "Storage Size (GB) 2147483648 is far outside its limits (0 to 99999)."},
        {"negative whole number beyond int",
         set([](Json& d) { d["panel"]["temperature_c"] = -(1LL << 40); }),
         "far outside its limits (-100 to 100)"},
        {"number too large for a double", "{\"format\": \"kelpra-plan\", \"x\": 1e999}",
         "The file is not a plan: it holds a number too large to read."},
        {"null for a value", set([](Json& d) { d["panel"]["cei_s"] = nullptr; }),
         "Ensemble Interval (s) should be a number, not an empty value."},
        {"tabs pinging differently", set([](Json& d) { d["tabs"][1]["cbi"] = false; }),
         "Burst Mode is OFF in [A] - 1200 kHz vertical beam and ON in [3] - 600 kHz: all "
         "subsystems ping in "
         "bursts or none."},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
        {"bad UTF-8 in a text", "{\"format\": \"kelpra-plan\xff\"}",
         "The file is not a plan: its text is damaged at line 1, column 24."},
    };
    for (const Case& c : cases) {
        const PlanReadResult read = read_plan(c.text);
        EXPECT_FALSE(read.plan) << c.what;
        // Only a part of the message is compared, so a case can leave out words that matter to
        // another one.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

TEST(PlanFile, ValuesOutsideTheBoxesAreSetAsTheBoxesSetThem) {
    const Plan plan = two_tab_plan();
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        // Compares with ==, so the kept value must be the very double that the literal gives, not
        // one close to it.
        std::function<bool(const Plan&)> holds;
        std::string notice;
    };
    // Here a number the type can hold is clamped or rounded instead of refused: -2000000000 fits
    // an int and becomes -100. The halves depend on the stored double. 0.125 and 0.0625 are exact
    // in binary and go up to 0.13 and 0.063, while the double nearest 2.675 lies just below it and
    // gives 2.67.
    const Case cases[] = {
        {"ensemble interval above the box's maximum", [](Json& d) { d["panel"]["cei_s"] = 100000; },
         [](const Plan& p) { return p.panel.cei_s == 99999.99; },
         "Ensemble Interval (s) from 100000.0 to 99999.99"},
        {"no bins is one bin", [](Json& d) { d["tabs"][1]["cwpbn"] = 0; },
         [](const Plan& p) { return p.tabs[1].cwpbn == 1; },
         "Number of Bins (bins) in [A] - 1200 kHz vertical beam from 0 to 1"},
        {"temperature below the box's minimum",
         [](Json& d) { d["panel"]["temperature_c"] = -2000000000; },
         [](const Plan& p) { return p.panel.temperature_c == -100; },
         "Backup Temperature (C) from -2000000000 to -100"},
        {"a half hundredth goes away from zero", [](Json& d) { d["tabs"][0]["cwpbl_m"] = 0.125; },
         [](const Plan& p) { return p.tabs[0].cwpbl_m == 0.13; },
         "First Bin Depth [Blank] (m) in [3] - 600 kHz from 0.125 to 0.13"},
        {"2.675 lies below the half and goes down",
         [](Json& d) { d["tabs"][0]["cwpbs_m"] = 2.675; },
         [](const Plan& p) { return p.tabs[0].cwpbs_m == 2.67; },
         "Bin Size (m) in [3] - 600 kHz from 2.675 to 2.67"},
        {"the lag box keeps three decimals", [](Json& d) { d["tabs"][0]["cwpbb_lag_m"] = 0.0625; },
         [](const Plan& p) { return p.tabs[0].cwpbb_lag_m == 0.063; },
         "Lag Length (m) in [3] - 600 kHz from 0.0625 to 0.063"},
        {"rounding carries through every digit", [](Json& d) { d["tabs"][0]["cwpbl_m"] = 9.9951; },
         [](const Plan& p) { return p.tabs[0].cwpbl_m == 10.0; },
         "First Bin Depth [Blank] (m) in [3] - 600 kHz from 9.9951 to 10.0"},
        {"bin size below its minimum", [](Json& d) { d["tabs"][0]["cwpbs_m"] = -1; },
         [](const Plan& p) { return p.tabs[0].cwpbs_m == 0.01; },
         "Bin Size (m) in [3] - 600 kHz from -1.0 to 0.01"},
        {"burst interval beyond a day",
         [](Json& d) { d["tabs"][1]["cbi_burst_interval_s"] = 1e300; },
         [](const Plan& p) { return p.tabs[1].cbi_burst_interval_s == 86400.0; },
         "Burst Interval (s) in [A] - 1200 kHz vertical beam from 1e+300 to 86400.0"},
        {"maximum bin above 99", [](Json& d) { d["tabs"][0]["cwprt_max_bin"] = 199; },
         [](const Plan& p) { return p.tabs[0].cwprt_max_bin == 99; },
         "Maximum Bin in [3] - 600 kHz from 199 to 99"},
    };
    for (const Case& c : cases) {
        const PlanReadResult read = read_plan(with(plan, c.change));
        // Stops before the plan is dereferenced, since a refused file has none.
        ASSERT_TRUE(read.plan) << c.what << ": " << read.error;
        EXPECT_TRUE(c.holds(*read.plan)) << c.what;
        EXPECT_EQ(read.notice, "Values brought within their limits: " + c.notice + ".") << c.what;
    }

    // Every change is listed, in file order.
    const PlanReadResult both = read_plan(with(plan, [](Json& d) {
        // The tab is changed before the panel, yet the notice names the panel's value first: its
        // order comes from reading the file, not from the edits.
        d["tabs"][1]["beams"] = 5;
        d["panel"]["num_batteries"] = 100;
    }));
    EXPECT_EQ(both.notice,
              "Values brought within their limits: Number of Batteries from 100 to 99; "
              "Number of Beams in [A] - 1200 kHz vertical beam from 5 to 4.");
}

TEST(PlanFile, TruncatedFilesAreRefused) {
    const std::string text = write_plan(two_tab_plan());
    // For a text of n bytes the prefixes run from 0 to n - 2 bytes. The one of n - 1 lacks only
    // the final line break and is still a complete document, so it is left out.
    for (std::size_t size = 0; size + 1 < text.size(); ++size) {
        // The last line break is all that may go.
        const PlanReadResult read = read_plan(std::string_view(text).substr(0, size));
        EXPECT_FALSE(read.plan) << "first " << size << " bytes";
        EXPECT_FALSE(read.error.empty()) << "first " << size << " bytes";
    }
}

TEST(PlanFile, OpenTellsPlanFilesFromCommandFiles) {
    const TempFolder folder("kelpra_test_plan_file");
    const std::filesystem::path& dir = folder.path();
    const auto put = [&](const char* name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned and opened. Binary mode keeps the line breaks as they are on
        // each platform.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    Plan plan = two_tab_plan();
    plan.panel.adcp_depth_m = 12;  // a plan file holds it, a command file does not

    const PlanReadResult by_name = open_plan_file(put("m.kelpra", write_plan(plan)));
    ASSERT_TRUE(by_name.plan) << by_name.error;
    EXPECT_EQ(*by_name.plan, plan);

    // The name does not mark this file as a plan, so its text must. The line break and space in
    // front show that leading blanks do not hide the opening brace.
    const PlanReadResult by_text = open_plan_file(put("m.json", "\n " + write_plan(plan)));
    ASSERT_TRUE(by_text.plan) << by_text.error;
    EXPECT_EQ(*by_text.plan, plan);

    const PlanReadResult imported = open_plan_file(put("m.txt", command_file_text(plan)));
    ASSERT_TRUE(imported.plan) << imported.error;
    // The command files are compared rather than the plans, because a command file does not carry
    // every value; the depth of 12 comes back as the default 0.
    EXPECT_EQ(command_file_text(*imported.plan), command_file_text(plan));
    EXPECT_EQ(imported.plan->panel.adcp_depth_m, 0);

    // A command file named as a plan is read as a plan, and refused as one.
    const PlanReadResult misnamed = open_plan_file(put("c.kelpra", command_file_text(plan)));
    EXPECT_FALSE(misnamed.plan);
    EXPECT_NE(misnamed.error.find("The file is not a plan: its text is damaged at line 1"),
              std::string::npos)
        << misnamed.error;

    const PlanReadResult missing = open_plan_file((dir / "none.kelpra").string());
    EXPECT_FALSE(missing.plan);
    EXPECT_NE(missing.error.find("Cannot open"), std::string::npos) << missing.error;
}
