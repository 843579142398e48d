#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Report/ReportJson.h"
#include "ADCP/Report/ReportOfPlan.h"
#include "ADCP/Report/ReportRows.h"
#include "ADCP/Subsystem.h"
#include "PlanModel.h"
#include "ReportExport.h"
#include "ReportPdf.h"
#include "random_plan.h"
#include "report_text.h"
#include "test_tabs_fixture.h"

using namespace kelpra;

namespace {

// A plan the window could hold with exactly `tabs` tabs.
Plan plan_with_tabs(std::size_t tabs, unsigned seed) {
    std::mt19937 rng(seed);
    Plan plan;
    do plan = random_plan(rng);
    while (plan.tabs.size() < tabs);
    plan.tabs.resize(tabs);
    return plan;
}

// Exit status and standard error of kelpra-predict with `args`.
std::pair<int, std::string> run_predict(const std::string& args, const QTemporaryDir& dir) {
    const std::string err_path = dir.filePath("stderr").toStdString();
    const std::string command = std::string(KELPRA_PREDICT) + " " + args + " 2>'" + err_path + "'";
    const int status = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(err_path).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

// A mooring of `tabs` subsystem tabs, 30 days from 2026-12-15 08:00 with an ensemble every
// 10 minutes: tabs of several frequencies and bin layouts, bottom track on every third.
Plan mooring_plan(int tabs) {
    Plan plan;
    plan.panel.deployment_duration_days = 30;
    plan.panel.cei_s = 600;
    plan.panel.deployment_start = "2026-12-15T08:00";
    plan.panel.name = "Monterey mooring M1";
    plan.panel.site = "Monterey Bay, north buoy";
    plan.panel.latitude_deg = 36.8;
    plan.panel.longitude_deg = -121.9;
    plan.panel.water_depth_m = 60;
    plan.panel.serial = "SN 2417";
    plan.panel.notes = "Release code 0x2F.\nRecover with the ship's A-frame.";
    const std::string codes = "32467";
    for (int i = 0; i < tabs; ++i) {
        TabPlan t = default_tab_plan(codes.substr(static_cast<std::size_t>(i) % codes.size(), 1));
        t.cwpbn = 20 + 5 * i;
        t.cwpp = 1 + i;
        t.cbton = i % 3 == 1;
        t.cbi_burst_id = i;
        plan.tabs.push_back(t);
    }
    return plan;
}

// The report of `plan` as the window and kelpra-predict write it, on the paper of `locale`.
std::vector<std::string> written_pages(const Plan& plan, const QLocale& locale,
                                       const QTemporaryDir& dir) {
    const QString pdf = dir.filePath("plan.pdf");
    const Report r =
        report_of_plan(plan, evaluate_plan(plan), "mooring.kelpra", "2026-12-15 06:30");
    EXPECT_EQ(write_report_pdf(r, pdf, locale), "");
    return report_pages(pdf);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The page (from 1) on which the totals row of the subsystem table stands; 0 when none.
int page_of_table_totals(const std::vector<std::string>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const QString& line : QString::fromStdString(pages[i]).split('\n')) {
            const QString s = line.simplified();
            if (s.startsWith("Total ") && s.contains("100.0%")) {
                return static_cast<int>(i) + 1;
            }
        }
    }
    return 0;
}

const QLocale kLetter(QLocale::English, QLocale::UnitedStates);
const QLocale kA4(QLocale::German, QLocale::Germany);

}  // namespace

// Page one answers what, where, until when, whether it lasts and what each subsystem
// measures: the plan's name, the start and recovery, the verdict, every tab's label in the
// table with its totals row, on Letter and A4, for up to eight tabs; sixteen tabs take the
// table over to page two and no further.
TEST(PlanReport, PageOneIsTheBrief) {
    QTemporaryDir dir;
    for (const QLocale& paper : {kLetter, kA4}) {
        for (int tabs : {2, 8, 16}) {
            const std::string what = paper.name().toStdString() + ", " + std::to_string(tabs);
            const Plan plan = mooring_plan(tabs);
            const std::vector<std::string> pages = written_pages(plan, paper, dir);
            ASSERT_GE(pages.size(), static_cast<std::size_t>(tabs) + 2) << what;
            const std::string& one = pages[0];
            EXPECT_TRUE(has(one, "Monterey mooring M1")) << what << ": the deployment name";
            EXPECT_TRUE(has(one, "Monterey Bay, north buoy")) << what;
            EXPECT_TRUE(has(one, "36.8\u00b0 N, 121.9\u00b0 W")) << what;
            EXPECT_TRUE(has(one, "SN 2417")) << what;
            EXPECT_TRUE(has(one, "2026-12-15 08:00")) << what << ": the start";
            EXPECT_TRUE(has(one, "2027-01-14 08:00")) << what << ": the recovery";
            if (tabs <= 8) {
                EXPECT_TRUE(has(one, "Recover with the ship's A-frame.")) << what << ": notes";
            }
            const PlanEvaluation e = evaluate_plan(plan);
            EXPECT_TRUE(
                has(QString::fromStdString(one).simplified().toStdString(), e.answers.verdict))
                << what;
            // Each tab is named in the table (clones with their position); a long name wraps
            // in its column after its frequency.
            for (int i = 0; i < std::min(tabs, 8); ++i) {
                const std::string name = tab_name(plan, static_cast<std::size_t>(i));
                EXPECT_TRUE(has(one, name.substr(0, name.find(" kHz") + 4)))
                    << what << ": tab " << i;
            }
            const int totals = page_of_table_totals(pages);
            EXPECT_GE(totals, 1) << what;
            EXPECT_LE(totals, tabs <= 8 ? 1 : 2) << what;
        }
    }
}

// No page ends with a heading whose content went on to the next page, for plans of one to
// sixteen tabs on both papers.
TEST(PlanReport, NoPageEndsWithAHeading) {
    QTemporaryDir dir;
    const std::vector<std::string> headings = {
        "Subsystems", "Warnings", "Notes",       "Whole plan by ensemble interval",
        "Deployment", "Totals",   "Settings",    "Predictions and profile",
        "Summary",    "Energy",   "Command file"};
    for (const QLocale& paper : {kLetter, kA4}) {
        for (int tabs : {1, 3, 5, 16}) {
            Plan plan = mooring_plan(tabs);
            const std::vector<std::string> pages = written_pages(plan, paper, dir);
            for (std::size_t i = 0; i < pages.size(); ++i) {
                const std::string last = last_line_above_footer(pages[i]);
                bool heading = std::find(headings.begin(), headings.end(), last) != headings.end();
                for (const TabPlan& t : plan.tabs)
                    heading = heading || last == ss_tab_label(t.code);
                EXPECT_FALSE(heading) << paper.name().toStdString() << ", " << tabs
                                      << " tabs: page " << i + 1 << " ends with " << last;
            }
        }
    }
}

// A tab's settings show the inputs of a feature only while it is on.
TEST(PlanReport, SettingsInEffect) {
    const auto names = [](const TabPlan& t) {
        std::vector<std::string> out;
        for (const ReportRow& r : tab_setting_rows(t)) out.push_back(r.name);
        return out;
    };
    struct Case {
        const char* what;
        std::function<void(TabPlan&)> change;
        const char* feature;
        const char* input;  // shown only while the feature is on
        bool shown;
    };
    const Case cases[] = {
        {"burst off", [](TabPlan&) {}, "Burst Mode", "Burst Interval (s)", false},
        {"burst on", [](TabPlan& t) { t.cbi = true; }, "Burst Mode", "Burst Interval (s)", true},
        {"bottom track off", [](TabPlan&) {}, "Bottom Track", "Time After BT (s)", false},
        {"bottom track on", [](TabPlan& t) { t.cbton = true; }, "Bottom Track", "Time After BT (s)",
         true},
        {"range tracking off", [](TabPlan&) {}, "Range Tracking", "Range Fraction", false},
        {"range tracking by bins", [](TabPlan& t) { t.cwprt_mode = 1; }, "Range Tracking",
         "Maximum Bin", true},
        {"range tracking by bins: no fraction", [](TabPlan& t) { t.cwprt_mode = 1; },
         "Range Tracking", "Range Fraction", false},
        {"range tracking by fraction", [](TabPlan& t) { t.cwprt_mode = 2; }, "Range Tracking",
         "Range Fraction", true},
        {"range tracking by fraction: no bins", [](TabPlan& t) { t.cwprt_mode = 2; },
         "Range Tracking", "Minimum Bin", false},
        {"water profile off", [](TabPlan& t) { t.cwpon = false; }, "Water Profile", "Bin Size (m)",
         false},
        {"water profile on", [](TabPlan&) {}, "Water Profile", "Number of Bins (bins)", true},
    };
    for (const Case& c : cases) {
        TabPlan t = default_tab_plan("3");
        c.change(t);
        const auto n = names(t);
        EXPECT_NE(std::find(n.begin(), n.end(), c.feature), n.end()) << c.what;
        EXPECT_EQ(std::find(n.begin(), n.end(), c.input) != n.end(), c.shown) << c.what;
        EXPECT_NE(std::find(n.begin(), n.end(), "Data Output"), n.end()) << c.what;
    }
}

// The brief's table has a row per tab whose energies add up to its totals row, the verdict
// is in the warning colour only when the plan does not last, and a warning several tabs
// give is listed once after all their labels.
TEST(PlanReport, TableVerdictAndWarnings) {
    Plan plan = mooring_plan(3);
    const Report fits = report_of_plan(plan, evaluate_plan(plan), "", "");
    EXPECT_EQ(fits.verdict_tone, ReportTone::Plain);
    ASSERT_EQ(fits.subsystems.rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fits.subsystems.rows[i].size(), fits.subsystems.columns.size());
        EXPECT_EQ(fits.subsystems.rows[i][0], ss_tab_label(plan.tabs[i].code));
    }
    EXPECT_EQ(fits.subsystems.totals.size(), fits.subsystems.columns.size());
    EXPECT_EQ(fits.subsystems.totals[0], "Total");
    const auto energy =
        std::find(fits.subsystems.columns.begin(), fits.subsystems.columns.end(), "Energy (Wh)") -
        fits.subsystems.columns.begin();
    ASSERT_LT(static_cast<std::size_t>(energy), fits.subsystems.columns.size());
    double sum = 0;
    for (const auto& row : fits.subsystems.rows) sum += std::stod(row[energy]);
    EXPECT_NEAR(sum, std::stod(fits.subsystems.totals[energy]), 0.02);

    plan.panel.cei_s = 1;
    plan.panel.num_batteries = 1;
    for (TabPlan& t : plan.tabs) t.cwpbs_m = 0.1;  // a slow maximum velocity in every tab
    const PlanEvaluation e = evaluate_plan(plan);
    const Report short_of = report_of_plan(plan, e, "", "");
    EXPECT_EQ(short_of.verdict_tone, ReportTone::Warning) << short_of.verdict[0];
    std::string slow;
    for (const std::string& w : text_lines(e.tabs[0].texts.warnings)) {
        if (has(w, "maximum velocity")) slow = w.substr(1);
    }
    ASSERT_NE(slow, "") << e.tabs[0].texts.warnings;
    std::vector<std::string> with_slow;
    for (const std::string& w : short_of.warnings) {
        if (has(w, slow)) with_slow.push_back(w);
    }
    std::string labels;
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        if (!has(e.tabs[i].texts.warnings, slow)) continue;
        labels += (labels.empty() ? "" : ", ") + ss_tab_label(plan.tabs[i].code);
    }
    EXPECT_NE(labels.find(", "), std::string::npos) << "the warning of more than one tab";
    EXPECT_EQ(with_slow, std::vector<std::string>{labels + ": " + slow});
    for (const std::string& w : short_of.warnings) {
        EXPECT_TRUE(w.starts_with("[")) << "each warning after its tab labels: " << w;
    }
}

// Clones share a caption: the table, the warnings and the tab pages name their position too.
TEST(PlanReport, ClonesAreNamedByTheirPosition) {
    Plan plan = mooring_plan(1);
    plan.tabs.push_back(plan.tabs[0]);
    plan.panel.cei_s = 1;
    for (TabPlan& t : plan.tabs) t.cwpbs_m = 0.1;  // a warning in both tabs
    const Report r = report_of_plan(plan, evaluate_plan(plan), "", "");
    const std::string label = ss_tab_label(plan.tabs[0].code);
    ASSERT_EQ(r.subsystems.rows.size(), 2u);
    ASSERT_EQ(r.tabs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string name = "tab " + std::to_string(i + 1) + ", " + label;
        EXPECT_EQ(r.subsystems.rows[i][0], name);
        EXPECT_EQ(r.tabs[i].label, name);
    }
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_TRUE(r.warnings[0].starts_with("tab 1, " + label + ", tab 2, " + label + ": "))
        << r.warnings[0];
}

// The verdict turns to the caution colour when the plan lasts with less than the reserve
// left; the clean range column shows each tab's clean range once the water depth is known.
TEST(PlanReport, CautionAndCleanRange) {
    Plan plan = mooring_plan(2);
    plan.panel.battery_reserve_pct = 50;
    plan.panel.num_batteries = 1;
    // The shortest interval of the ladder at which the plan still lasts.
    PlanEvaluation e = evaluate_plan(plan);
    for (double s : {60.0, 20.0, 10.0, 5.0, 2.0, 1.0}) {
        Plan shorter = plan;
        shorter.panel.cei_s = s;
        PlanEvaluation at = evaluate_plan(shorter);
        if (!at.answers.endurance.fits()) break;
        plan = shorter;
        e = std::move(at);
    }
    ASSERT_TRUE(e.answers.endurance.fits()) << e.answers.verdict;
    ASSERT_TRUE(e.answers.below_reserve) << e.answers.verdict;
    const Report r = report_of_plan(plan, e, "", "");
    EXPECT_EQ(r.verdict_tone, ReportTone::Caution);
    EXPECT_EQ(r.derating, e.answers.derating);
    EXPECT_FALSE(r.derating.empty());

    const auto column =
        std::find(r.subsystems.columns.begin(), r.subsystems.columns.end(), "Clean range (m)") -
        r.subsystems.columns.begin();
    ASSERT_LT(static_cast<std::size_t>(column), r.subsystems.columns.size());
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(e.tabs[i].water.clean_range_m) << i;
        EXPECT_EQ(r.subsystems.rows[i][column], number_text(*e.tabs[i].water.clean_range_m, 2))
            << i;
    }
    plan.panel.water_depth_m = 0;
    const Report unknown = report_of_plan(plan, evaluate_plan(plan), "", "");
    EXPECT_EQ(unknown.subsystems.rows[0][column], "-");
    EXPECT_EQ(unknown.verdict_tone, ReportTone::Caution);
}

// kelpra-predict --plan FILE --report OUT writes the report without a window: a first page,
// a page or more per tab and the command file; every tab's label and every command line.
TEST(PlanReport, WrittenByThePredictTool) {
    QTemporaryDir dir;
    for (std::size_t tabs : {1u, 16u}) {
        const Plan plan = plan_with_tabs(tabs, static_cast<unsigned>(tabs));
        const QString plan_path = dir.filePath(QString("plan%1.kelpra").arg(tabs));
        std::ofstream(plan_path.toStdString()) << write_plan(plan);
        const QString pdf = dir.filePath(QString("plan%1.pdf").arg(tabs));
        const auto [status, err] = run_predict(
            "--plan '" + plan_path.toStdString() + "' --report '" + pdf.toStdString() + "'", dir);
        ASSERT_EQ(status, 0) << err;

        const ReportText text = report_text(pdf);
        ASSERT_EQ(text.error, "");
        EXPECT_GE(text.pages, static_cast<int>(tabs) + 2) << tabs;
        Report expected;
        for (const TabPlan& t : plan.tabs) {
            expected.tabs.emplace_back().label = "[" + t.code + "] - " + ss_label(t.code);
        }
        const PlanEvaluation evaluation = evaluate_plan(plan);
        expected.command_lines = text_lines(evaluation.command_file);
        expected.verdict = {evaluation.answers.verdict};
        expect_report_text(text.text, expected);
        EXPECT_NE(text.text.find(plan_path.section('/', -1).toStdString()), std::string::npos)
            << "the plan file is named";
    }
}

TEST(PlanReport, PredictToolSaysWhyNothingWasWritten) {
    QTemporaryDir dir;
    const QString plan_path = dir.filePath("plan.kelpra");
    std::ofstream(plan_path.toStdString()) << write_plan(plan_with_tabs(1, 1));
    const std::string pdf = dir.filePath("missing/plan.pdf").toStdString();
    const auto [status, err] =
        run_predict("--plan '" + plan_path.toStdString() + "' --report '" + pdf + "'", dir);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(pdf + ": "), std::string::npos) << err;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pdf)));
}

// The window's report holds what the window shows: its tab labels and its command file.
TEST_F(Tabs, ReportOfTheWindow) {
    add("2");
    add("3")->cbtonCheckBox->setChecked(true);
    tab(0)->cwpbnSpinBox->setValue(80);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("window.pdf");
    ASSERT_EQ(write_report_pdf(window_report(*p->model(), "/plans/mooring.kelpra"), pdf), "");
    const ReportText text = report_text(pdf);
    ASSERT_EQ(text.error, "");
    EXPECT_GE(text.pages, 4);
    Report expected;
    for (int i = 0; i < p->tabSubsystem->count(); ++i) {
        expected.tabs.emplace_back().label = p->tabSubsystem->tabText(i).toStdString();
    }
    for (const QString& line : command_lines())
        expected.command_lines.push_back(line.toStdString());
    expect_report_text(text.text, expected);
    EXPECT_NE(text.text.find("mooring.kelpra"), std::string::npos);
    EXPECT_NE(text.text.find("unreachable"), std::string::npos)
        << "80 bins of the first tab reach past its range, as its diagram says";
}

// The report's texts as the page prints them: every row and line of the report, in its order.
TEST(PlanReport, JsonHoldsEveryText) {
    std::mt19937 rng(11);
    for (int i = 0; i < 6; ++i) {
        const Plan plan = random_plan(rng);
        const Report r = report_of_plan(plan, evaluate_plan(plan), "m.kelpra", "2026-12-15 06:30");
        const nlohmann::json j = nlohmann::json::parse(report_json(r));
        ASSERT_TRUE(j.contains("facts") && j.contains("tabs"));
        ASSERT_EQ(j["facts"].size(), r.facts.size());
        for (std::size_t i = 0; i < r.facts.size(); ++i) {
            EXPECT_EQ(j["facts"][i][0], r.facts[i].name);
            EXPECT_EQ(j["facts"][i][1], r.facts[i].value);
        }
        EXPECT_EQ(j["verdict"].get<std::vector<std::string>>(), r.verdict);
        EXPECT_EQ(j["subsystems"]["rows"].get<std::vector<std::vector<std::string>>>(),
                  r.subsystems.rows);
        ASSERT_EQ(j["tabs"].size(), r.tabs.size());
        for (std::size_t t = 0; t < r.tabs.size(); ++t) {
            EXPECT_EQ(j["tabs"][t]["settings"].size(), r.tabs[t].settings.size());
            EXPECT_EQ(j["tabs"][t]["label"], r.tabs[t].label);
        }
        EXPECT_EQ(j["command_lines"].get<std::vector<std::string>>(), r.command_lines);
        EXPECT_EQ(j["date"], "2026-12-15 06:30");
    }
}
