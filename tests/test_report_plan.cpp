#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "ADCP/PlanEval.h"
#include "ADCP/PlanFile.h"
#include "ADCP/ReportRows.h"
#include "ADCP/Subsystem.h"
#include "ReportExport.h"
#include "ReportPdf.h"
#include "random_plan.h"
#include "report_text.h"
#include "test_tabs_fixture.h"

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

}  // namespace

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
    ASSERT_EQ(write_report_pdf(window_report(*p, "/plans/mooring.kelpra"), pdf), "");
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
