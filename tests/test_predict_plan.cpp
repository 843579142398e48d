/*
 * Runs kelpra-predict on plan files, command files and damaged files and compares its output with
 * what the core functions return for the same input inside the test process. The fixture gives
 * each test a folder: put writes an input file there, run and run_tool start the program through
 * the shell and collect its status and both streams. expect_tab and expect_totals then compare the
 * parsed JSON with an evaluation, doubles included, without tolerance. One test stays in the
 * process and checks how the evaluation handles the defaults it is given.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "ADCP/Evaluation/LagFit.h"
#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/Plan/PlanFile.h"
#include "random_plan.h"
#include "reader_messages.h"
#include "temp_folder.h"

using namespace kelpra;

// kelpra-predict --plan prints what the core's evaluation gives the window, figure for figure.

namespace {

using Json = nlohmann::json;

// A status of -1 means that the pipe could not be opened or the command did not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class PredictPlan : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<TempFolder>("kelpra_test_predict_plan");
        dir = folder->path();
    }
    void TearDown() override { folder.reset(); }

    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before the path is handed to the program. Writing the same name again replaces the
    // earlier file.
    std::string put(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    // `more` is appended straight after the closing quote, so it must begin with a space, as "
    // --fit lag" does.
    ToolRun run(const std::string& file, const std::string& more = "") const {
        return run_tool(KELPRA_PREDICT, "--plan '" + file + "'" + more);
    }

    // Only the program and the error path are quoted here; `args` goes to the shell as given, so
    // callers quote the paths inside it. popen returns one stream, which is why standard error
    // goes to a file, overwritten on each run.
    ToolRun run_tool(const std::string& program, const std::string& args) const {
        const std::string err_path = (dir / "stderr").string();
        const std::string command = "'" + program + "' " + args + " 2>'" + err_path + "'";
        ToolRun r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buf[4096];
        // The pipe is emptied before pclose waits: a program with more output than the pipe holds
        // would otherwise be stuck writing. fread returns 0 at the end of the output.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream err;
        // Read only after pclose, when the program has finished writing its messages.
        err << std::ifstream(err_path).rdbuf();
        r.err = err.str();
        return r;
    }

    std::unique_ptr<TempFolder> folder;
    std::filesystem::path dir;
};

// `j` is one element of the printed "tabs" and `e` the evaluation at the same index. Equality is
// exact, so the printed number must parse back to the very same double; a figure rounded for
// display would fail. `what` names the plan and tab, since these lines run for many of them.
void expect_tab(const Json& j, const TabEvaluation& e, const std::string& what) {
    const TabResults& r = e.results;
    const Json& p = j.at("predictions");
    EXPECT_EQ(p.at("power_wh").get<double>(), r.power_wh) << what;
    EXPECT_EQ(p.at("num_batteries").get<double>(), r.num_batteries) << what;
    EXPECT_EQ(p.at("wp_range_m").get<double>(), r.wp_range_m) << what;
    EXPECT_EQ(p.at("bt_range_m").get<double>(), r.bt_range_m) << what;
    EXPECT_EQ(p.at("first_bin_m").get<double>(), r.first_bin_m) << what;
    EXPECT_EQ(p.at("max_velocity_m_s").get<double>(), r.max_velocity_m_s) << what;
    EXPECT_EQ(p.at("std_m_s").get<double>(), r.std_m_s) << what;
    EXPECT_EQ(p.at("data_bytes").get<double>(), r.data_bytes) << what;
    EXPECT_EQ(p.at("ensemble_size_bytes").get<double>(), r.ensemble_size_bytes) << what;

    const TabTexts& t = e.texts;
    const Json& x = j.at("texts");
    EXPECT_EQ(x.at("power"), t.power) << what;
    EXPECT_EQ(x.at("num_batteries"), t.num_batteries) << what;
    EXPECT_EQ(x.at("data_usage"), t.data_usage) << what;
    EXPECT_EQ(x.at("first_bin"), t.first_bin) << what;
    EXPECT_EQ(x.at("wp_range"), t.wp_range) << what;
    EXPECT_EQ(x.at("bt_range"), t.bt_range) << what;
    EXPECT_EQ(x.at("max_velocity"), t.max_velocity) << what;
    EXPECT_EQ(x.at("std"), t.std) << what;
    EXPECT_EQ(x.at("summary"), t.summary) << what;
    EXPECT_EQ(x.at("warnings"), t.warnings) << what;
    EXPECT_EQ(x.at("accuracy_tooltip"), t.accuracy_tooltip) << what;
    EXPECT_EQ(x.at("profile_warning"), t.profile_warning) << what;

    // The water column, null where unknown.
    const auto same = [&](const char* key, const auto& value) {
        // at() throws for a missing key, so an unknown value has to be printed as null and not
        // left out.
        if (value) {
            EXPECT_EQ(j.at(key), *value) << what << " " << key;
        } else {
            EXPECT_TRUE(j.at(key).is_null()) << what << " " << key;
        }
    };
    same("boundary_distance_m", e.water.boundary_distance_m);
    same("clean_range_m", e.water.clean_range_m);
    same("bins_beyond_clean_range", e.water.bins_beyond_clean_range);
    same("bins_beyond_boundary", e.water.bins_beyond_boundary);
    // This count is compared directly, without the null case of its neighbours.
    EXPECT_EQ(j.at("bins_beyond_predicted_range"), e.water.bins_beyond_predicted_range) << what;
    same("wave_orbital_m_s", e.expected.wave_orbital_m_s);
    same("max_water_velocity_m_s", e.expected.max_water_velocity_m_s);
    same("bins_beyond_obstacle", e.expected.bins_beyond_obstacle);
}

// Figures and their wording have separate keys: "power_wh" is the number and "power" the text
// shown for it. The bars are whole texts' counterparts in percent and are compared as printed.
void expect_totals(const Json& j, const PanelTotals& t) {
    EXPECT_EQ(j.at("power_wh").get<double>(), t.power_wh);
    EXPECT_EQ(j.at("num_batteries").get<double>(), t.num_batteries);
    EXPECT_EQ(j.at("data_bytes").get<double>(), t.data_bytes);
    EXPECT_EQ(j.at("battery_bar_percent"), t.battery_bar_percent);
    EXPECT_EQ(j.at("data_bar_percent"), t.data_bar_percent);
    EXPECT_EQ(j.at("power"), t.power);
    EXPECT_EQ(j.at("num_batteries_text"), t.num_batteries_text);
    EXPECT_EQ(j.at("data_usage"), t.data_usage);
    EXPECT_EQ(j.at("salinity"), t.salinity);
    EXPECT_EQ(j.at("recording"), t.recording_text);
}

}  // namespace

TEST_F(PredictPlan, PrintsTheCoreEvaluationOfRandomPlans) {
    // The fixed seed repeats the same generator sequence on each run, so a plan number in a
    // failure message leads back to the same plan.
    std::mt19937 rng(42);
    for (int i = 0; i < 12; ++i) {
        Plan plan = random_plan(rng);
        // The water expected, on every other plan.
        if (i % 2 == 1) {
            // The values grow with the index: plan 1 gets a current of 0.25 m/s and an obstacle at
            // 3 m, plan 11 gets 2.75 m/s and 33 m.
            plan.panel.expected_current_m_s = 0.25 * i;
            plan.panel.wave_height_m = 2;
            plan.panel.wave_period_s = 9;
            plan.panel.obstacle_distance_m = 3.0 * i;
        }
        // The program sees the plan only through its file, while evaluate_plan below gets it from
        // memory. A value lost in writing or reading therefore shows up as a difference.
        const ToolRun r = run(put("p.kelpra", write_plan(plan)));
        ASSERT_EQ(r.status, 0) << "plan " << i << ": " << r.err;
        EXPECT_EQ(r.err, "") << "plan " << i;
        const Json out = Json::parse(r.out);
        const PlanEvaluation e = evaluate_plan(plan);
        // The loop indexes the printed array by the evaluation's count, and operator[] on a
        // constant array does not check its range, so a different size must stop the test here.
        ASSERT_EQ(out.at("tabs").size(), e.tabs.size()) << "plan " << i;
        for (std::size_t t = 0; t < e.tabs.size(); ++t) {
            const std::string what = "plan " + std::to_string(i) + " tab " + std::to_string(t);
            const Json& tab = out.at("tabs")[t];
            EXPECT_EQ(tab.at("code"), plan.tabs[t].code) << what;
            expect_tab(tab, e.tabs[t], what);
            // The expected commands are built with the tab's position counted from 0, and the
            // vectors are compared in order, so a command out of place fails as well.
            std::vector<std::string> commands;
            for (const AdcpCmd& c : e.tabs[t].commands) {
                commands.push_back(c.to_str(static_cast<int>(t)));
            }
            EXPECT_EQ(tab.at("commands").get<std::vector<std::string>>(), commands) << what;
        }
        expect_totals(out.at("totals"), e.totals);
        EXPECT_EQ(out.at("command_file"), e.command_file) << "plan " << i;
        // The answers the window and the report give: the verdict, whether the plan fits,
        // the reserve and how the tabs share the days.
        const Json& a = out.at("answers");
        EXPECT_EQ(a.at("verdict"), e.answers.verdict) << "plan " << i;
        EXPECT_EQ(a.at("fits"), e.answers.endurance.fits()) << "plan " << i;
        EXPECT_EQ(a.at("reserve_pct").get<double>(), plan.panel.battery_reserve_pct);
        EXPECT_EQ(a.at("reserve_left_pct").get<double>(), e.answers.endurance.reserve_left_pct);
        EXPECT_EQ(a.at("reserve"), e.answers.reserve) << "plan " << i;
        EXPECT_EQ(a.at("turns"), e.answers.turns) << "plan " << i;
        EXPECT_EQ(a.at("cautions").get<std::vector<std::string>>(), e.answers.cautions) << i;
        EXPECT_EQ(a.at("conditions"), e.answers.conditions) << "plan " << i;
        EXPECT_EQ(a.at("velocities_wrap"), e.answers.velocities_wrap) << "plan " << i;
        for (const Json& tab : out.at("tabs")) {
            // The cast keeps the division in floating point: 30 days over 4 tabs are 7.5 each, not
            // 7. A plan without tabs never gets here, so the divisor is not zero.
            EXPECT_EQ(tab.at("share_days").get<double>(),
                      static_cast<double>(plan.panel.deployment_duration_days) / e.tabs.size());
        }
    }
}

TEST_F(PredictPlan, CommandFilesAndMessages) {
    // A command file is imported; the skipped line is reported on standard error.
    const ToolRun imported = run(put("c.txt", "CDEFAULT\nCEPO 3\nCWPBN[0] 12\nCWPBN[1] 5\n"));
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "kelpra-predict: Lines skipped: 4 (no such subsystem).\n");
    const Json out = Json::parse(imported.out);
    EXPECT_EQ(out.at("tabs")[0].at("label"), "[3] - 600 kHz");
    // The line breaks on both sides make this match a whole line; without the last one, "CWPBN[0]
    // 120" would match too.
    EXPECT_NE(out.at("command_file").get<std::string>().find("\nCWPBN[0] 12\n"), std::string::npos);

    // A refused file prints nothing on standard output and fails with the reason.
    const ToolRun refused = run(put("bad.kelpra", "{\"format\": \"kelpra-plan\", \"version\": 9}"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("newer Kelpra"), std::string::npos) << refused.err;
}

// Ten plans with three searches each make 30 runs, each compared with the same search done in the
// process.
TEST_F(PredictPlan, FitPrintsTheWindowsSearch) {
    std::mt19937 rng(7);
    int found = 0;
    int refused = 0;
    for (int i = 0; i < 10; ++i) {
        Plan plan = random_plan(rng);
        for (const char* what : {"interval", "pings", "lag"}) {
            const std::string at = "plan " + std::to_string(i) + " " + what;
            const std::string_view kind = what;
            // The lag is fitted to a current that some tabs' velocities cannot keep up with.
            if (kind == "lag") plan.panel.expected_current_m_s = 0.5 * (i % 5);
            const std::string file = put("p.kelpra", write_plan(plan));
            // `kind` is a string_view so that == compares the text; on the plain pointers it would
            // compare addresses.
            const PlanFit fit = kind == "pings" ? fit_pings(plan)
                                : kind == "lag" ? fit_lag(plan)
                                                : fit_interval(plan);
            const ToolRun r = run(file, std::string(" --fit ") + what);
            // A search without a result is a normal outcome here: status 1, the refusal on
            // standard error and no JSON to parse, hence the `continue`.
            if (!fit.plan) {
                ++refused;
                EXPECT_EQ(r.status, 1) << at;
                EXPECT_EQ(r.out, "") << at;
                EXPECT_EQ(r.err, "kelpra-predict: " + fit.refusal + "\n") << at;
                continue;
            }
            ++found;
            ASSERT_EQ(r.status, 0) << at << ": " << r.err;
            const Json out = Json::parse(r.out);
            // The proposed plan is a plan file of its own.
            const PlanReadResult proposed = read_plan(out.at("plan").dump());
            ASSERT_TRUE(proposed.plan) << at << ": " << proposed.error;
            EXPECT_EQ(*proposed.plan, *fit.plan) << at;
            EXPECT_EQ(out.at("answers").at("verdict"), fit.evaluation->answers.verdict) << at;
            ASSERT_EQ(out.at("changes").size(), fit.changes.size()) << at;
            for (std::size_t c = 0; c < fit.changes.size(); ++c) {
                EXPECT_EQ(out.at("changes")[c].at("key"), fit.changes[c].key) << at;
                EXPECT_EQ(out.at("changes")[c].at("from").get<double>(), fit.changes[c].from) << at;
                EXPECT_EQ(out.at("changes")[c].at("to").get<double>(), fit.changes[c].to) << at;
            }
            // The preview the window shows, row for row.
            const auto rows = kind == "lag"
                                  ? lag_fit_preview(plan, evaluate_plan(plan), fit)
                                  : fit_preview(plan, evaluate_plan(plan), fit, kind == "pings");
            // The rows are built from the plan before the fit, its evaluation and the fit itself.
            // Their number must agree before they are compared by index.
            ASSERT_EQ(out.at("preview").size(), rows.size()) << at;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const Json& row = out.at("preview")[k];
                EXPECT_EQ(row.at("name"), rows[k].name) << at;
                EXPECT_EQ(row.at("before"), rows[k].before) << at;
                EXPECT_EQ(row.at("after"), rows[k].after) << at;
            }
        }
    }
    // Both outcomes must occur among the runs, or one of the two branches above would pass without
    // having checked anything.
    EXPECT_GT(found, 0);
    EXPECT_GT(refused, 0);
    // An unknown kind of search is a usage error with status 2, kept apart from the 1 of a search
    // that finds nothing.
    EXPECT_EQ(run(put("p.kelpra", write_plan(Plan{})), " --fit sideways").status, 2);
}

TEST_F(PredictPlan, DamagedDefaultsFileFailsWithStatus2AndNothingOnStandardOutput) {
    // A copy of the program beside a defaults file of its own.
    const auto program = dir / "kelpra-predict";
    // The tests below damage and delete the defaults file, so they work on a copy and leave the
    // one beside the built program as it is.
    std::filesystem::copy_file(KELPRA_PREDICT, program);
    const auto defaults = dir / "cvi_core/ADCP/Predictor/predictor.json";
    std::filesystem::create_directories(defaults.parent_path());
    std::filesystem::copy_file(std::filesystem::path(KELPRA_PREDICT).parent_path() /
                                   "cvi_core/ADCP/Predictor/predictor.json",
                               defaults);
    const std::string plan = put("c.txt", "CDEFAULT\nCEPO 3\n");

    // Runs with the intact file first, so that the failures further down can be put down to the
    // changes made to it.
    const ToolRun good = run_tool(program, "calculate_power CEI=2");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err, "");
    EXPECT_GT(std::stod(good.out), 0.0) << good.out;
    EXPECT_EQ(run_tool(program, "--plan '" + plan + "'").status, 0);

    // Battery constants that leave no usable energy: a message, but the file itself is fine.
    std::stringstream shipped;
    // The text is read completely before the next statement opens the same file for writing, which
    // empties it.
    shipped << std::ifstream(defaults).rdbuf();
    std::ofstream(defaults) << std::regex_replace(
        shipped.str(), std::regex("\"BatteryDerate\": [0-9.]+"), "\"BatteryDerate\": 0");
    // With a derate of 0 the usable energy per battery is 0. The calculator still prints its
    // neutral 0.0 and exits with 0, because only a defaults file that cannot be read or parsed
    // gives status 2.
    const ToolRun drained = run_tool(program, "calculate_number_batteries PowerUsage=10");
    EXPECT_EQ(drained.status, 0) << drained.err;
    EXPECT_EQ(drained.out, "0.0\n");
    EXPECT_EQ(drained.err, "kelpra-predict: The usable energy per battery is not positive\n");

    // The object is never closed, so the file can be opened but not parsed.
    std::ofstream(defaults) << "{\"DEFAULT\": ";
    const ToolRun one = run_tool(program, "calculate_power CEI=2");
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(one.out, "");
    // rfind with position 0 matches only at the very start, so this asks whether the message
    // begins with the prefix. What follows is the parser's own text and is left open.
    EXPECT_EQ(one.err.rfind("kelpra-predict: Error opening predictor.JSON file.  Power ", 0), 0u)
        << one.err;
    const ToolRun whole = run_tool(program, "--plan '" + plan + "'");
    EXPECT_EQ(whole.status, 2);
    EXPECT_EQ(whole.out, "");
    // Searched anywhere in the text: a whole plan runs several calculators, and others report
    // before the STD one does.
    EXPECT_NE(whole.err.find("kelpra-predict: Error getting the configuration file.  STD "),
              std::string::npos)
        << whole.err;

    // With no file there is no parser text, only the system's message for a missing file, so the
    // whole line can be compared.
    std::filesystem::remove(defaults);
    const ToolRun missing = run_tool(program, "calculate_std");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "kelpra-predict: Error getting the configuration file.  STD No such file or "
              "directory\n");
}

TEST(PlanEvaluation, ParsesTheDefaultsOnceAndReturnsTheMessages) {
    Plan plan;
    plan.tabs.push_back(TabPlan{});
    plan.tabs.push_back(TabPlan{});
    // One parsed value for many evaluations gives what a fresh read gives.
    const PredictorDefaults defaults = PredictorDefaults::read();
    ASSERT_TRUE(defaults.ok()) << defaults.error();
    const PlanEvaluation read = evaluate_plan(plan);
    const PlanEvaluation parsed = evaluate_plan(plan, defaults);
    ASSERT_EQ(parsed.tabs.size(), 2u);
    // Two failed evaluations would be equal as well, so the power must also be above zero.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(parsed.tabs[i].results, read.tabs[i].results);
        EXPECT_GT(parsed.tabs[i].results.power_wh, 0.0);
    }
    EXPECT_EQ(parsed.command_file, read.command_file);
    EXPECT_TRUE(parsed.messages.lines.empty());
    EXPECT_FALSE(parsed.messages.defaults_failed);

    // A damaged file: every calculator of every tab says so once, in the order they run, and
    // gives its neutral result; nothing is printed.
    const PredictorDefaults damaged = PredictorDefaults::parse("{\"DEFAULT\": ");
    EXPECT_FALSE(damaged.ok());
    // A number too large for a double damages the file too.
    EXPECT_FALSE(PredictorDefaults::parse("{\"DEFAULT\": {\"CEI\": 1e3081}}").ok());
    // The capture lasts until GetCapturedStdout, so only the evaluation of the damaged defaults
    // runs between the two calls.
    testing::internal::CaptureStdout();
    const PlanEvaluation e = evaluate_plan(plan, damaged);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(e.messages.defaults_failed);
    // One entry for each message of a tab, in order. The text that appears twice stands for two
    // separate messages and must stay twice, or the count and the positions below shift.
    const std::vector<std::string> prefixes = {
        "Error opening predictor.JSON file.  Power ",
        "Error opening predictor.JSON file ",
        "Error opening JSON file Range ",
        "Error getting the configuration file.  MaxVelocity ",
        "Error opening JSON file ",
        "Error opening JSON file ",
        "Error getting the configuration file.  STD "};
    // Seven messages for each of two tabs and one more at the end make 15. Indexes 0 to 6 belong
    // to the first tab and 7 to 13 to the second, so index 9 has prefix 9 % 7 = 2, the Range one.
    // Index 14 is the closing message and is picked out before the remainder is taken.
    ASSERT_EQ(e.messages.lines.size(), 2 * prefixes.size() + 1);
    for (std::size_t i = 0; i < e.messages.lines.size(); ++i) {
        const std::string& prefix = i + 1 == e.messages.lines.size()
                                        ? "Error opening predictor.JSON file "
                                        : prefixes[i % prefixes.size()];
        EXPECT_EQ(e.messages.lines[i], prefix + damaged.error()) << i;
    }
    // The neutral result equals a default-constructed TabResults, so a failed tab carries no
    // partial figures.
    EXPECT_EQ(e.tabs[0].results, TabResults{});
}

// kelpra-predict says of each damaged file what the window and the page say, after its name.
TEST_F(PredictPlan, DamagedFilesAreToldInTheReadersWords) {
    // A row with an error expects a failing status and that error; a row without one expects
    // status 0 and its notice. A row with both texts empty would expect a line holding nothing but
    // the program's name, so one of them has to be filled in.
    for (const ReaderMessage& m : reader_messages()) {
        const ToolRun r = run(put(m.name, m.text));
        EXPECT_EQ(r.status != 0, !m.error.empty()) << m.what;
        EXPECT_EQ(r.err, "kelpra-predict: " + (m.error.empty() ? m.notice : m.error) + "\n")
            << m.what;
    }
}
