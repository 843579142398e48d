// The plan as the window reads and shows it: widgets to plan, plan to widgets, and the
// window's texts against the core's evaluation of the same plan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>
#include <memory>
#include <random>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Subsystem.h"
#include "DeploymentAnswers.h"
#include "PlanModel.h"
#include "PlanWidgets.h"
#include "ViewText.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "random_plan.h"
#include "subsystem_vm.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

// Everything a window shows of a deployment, as texts.
struct Shown {
    std::vector<std::string> tabs;  // per tab: its page label, result labels, summary, warnings
    std::string panel;              // totals, bars, water, recording
    std::string command_file;

    bool operator==(const Shown&) const = default;
};

// Each part on its own, so that a difference shows as text.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "\n";
    for (const std::string& tab : s.tabs) *out << "tab: " << tab << "\n";
    *out << "panel: " << s.panel << "\ncommand file:\n" << s.command_file;
}

std::string text(const QLabel* label) { return label->text().toStdString(); }

Shown shown(const PredictorVM& p) {
    Shown s;
    const auto tabs = p.tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const SubsystemVM& t = *tabs[i];
        s.tabs.push_back(p.tabSubsystem->tabText(static_cast<int>(i)).toStdString() + "|" +
                         text(t.powerLabel) + "|" + text(t.numBatteriesLabel) + "|" +
                         text(t.wpRangeLabel) + "|" + text(t.btRangeLabel) + "|" +
                         text(t.firstBinPosLabel) + "|" + text(t.maxVelLabel) + "|" +
                         text(t.stdLabel) + "|" + text(t.dataUsageLabel) + "|" +
                         t.maxVelLabel->toolTip().toStdString() + "|" +
                         t.pingingTextBrowser->toPlainText().toStdString() + "|" +
                         t.errorTextBrowser->toPlainText().toStdString());
    }
    s.panel = text(p.powerLabel) + "|" + text(p.numBatteriesLabel) + "|" + text(p.dataUsageLabel) +
              "|" + std::to_string(p.batteryProgressBar->value()) + "|" +
              std::to_string(p.dataUsageProgressBar->value()) + "|" + text(p.salinityLabel) + "|" +
              text(p.recordingLabel);
    s.command_file = p.commandFileTextBrowser->toPlainText().toStdString();
    return s;
}

// What the window must show for `plan`, from the core alone.
Shown expected(const Plan& plan) {
    const PlanEvaluation e = evaluate_plan(plan);
    const auto view = [](const std::string& s) { return qs(s).toStdString(); };
    Shown s;
    for (std::size_t i = 0; i < e.tabs.size(); ++i) {
        const TabTexts& t = e.tabs[i].texts;
        s.tabs.push_back("[" + plan.tabs[i].code + "] - " + view(ss_label(plan.tabs[i].code)) +
                         "|" + t.power + "|" + t.num_batteries + "|" + t.wp_range + "|" +
                         t.bt_range + "|" + t.first_bin + "|" + t.max_velocity + "|" + t.std + "|" +
                         t.data_usage + "|" + t.accuracy_tooltip + "|" + t.summary + "|" +
                         t.warnings);
    }
    const PanelTotals& p = e.totals;
    s.panel = p.power + "|" + p.num_batteries_text + "|" + p.data_usage + "|" +
              std::to_string(p.battery_bar_percent) + "|" + std::to_string(p.data_bar_percent) +
              "|" + p.salinity + "|" + p.recording_text;
    s.command_file = e.command_file;
    return s;
}

// Frees the pages of closed tabs, which go only once control is back in an event loop.
void drop_closed_pages() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class PlanWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        p = window->predictor();
    }
    SubsystemVM* add(const std::string& code) {
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(qs(code)));
        p->add_subsystem();
        return p->tabs().back();
    }

    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
};

}  // namespace

TEST_F(PlanWindow, StartStateAndNewTabsAreTheDefaultPlans) {
    // The default plan, starting at the next full hour.
    Plan start = p->model()->plan();
    EXPECT_EQ(start.panel.deployment_start, p->answers->start_text());
    EXPECT_EQ(start.panel.deployment_start.substr(14), "00");
    start.panel.deployment_start.clear();
    EXPECT_EQ(start, Plan{});
    int position = 0;
    for (const char* code : plan_limits::subsystem_codes) {
        SCOPED_TRACE(code);
        // Adding a tab numbers the burst IDs: 1, 2, ... without interleave.
        TabPlan expected = default_tab_plan(code);
        expected.cbi_burst_id = ++position;
        EXPECT_EQ(write_plan({.panel = {}, .tabs = {widget_plan(*add(code))}}),
                  write_plan({.panel = {}, .tabs = {expected}}));
    }
}

// The deployment share counts the tabs of the plan: one tab predicts for the whole duration,
// two tabs each for half of it, as the core's evaluation of the whole plan does.
TEST_F(PlanWindow, TheShareCountsTheTabsOfThePlan) {
    p->deploymentDurationSpinBox->setValue(30);
    add("3");
    const Plan before = p->model()->plan();
    const TabResults alone = predict_tab(before.panel, 1, before.tabs[0]);
    const TabResults shared = predict_tab(before.panel, 2, default_tab_plan("3"));
    ASSERT_NE(alone.power_wh, shared.power_wh);
    EXPECT_EQ(results_of(*p, p->tabs().front()).power_wh, alone.power_wh);
    EXPECT_EQ(results_of(*p, p->tabs().front()), alone);

    add("3");
    EXPECT_EQ(results_of(*p, p->tabs().back()).power_wh, shared.power_wh);
    EXPECT_EQ(shown(*p), expected(p->model()->plan()));
}

// Seeded random plans over every code, burst on and off and every list value: applied to a
// window, the window holds exactly the plan and shows what the core evaluates for it; the
// plan read back and applied to a second window shows the same.
TEST_F(PlanWindow, RandomPlansThroughTheWidgetsShowWhatTheCoreEvaluates) {
    MainWindow second;
    PredictorVM* q = second.predictor();
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Plan plan = random_plan(rng);

        apply_plan(*p, plan);
        ASSERT_EQ(p->model()->plan(), plan);
        EXPECT_EQ(shown(*p), expected(plan));

        apply_plan(*q, p->model()->plan());
        EXPECT_EQ(q->model()->plan(), plan);
        EXPECT_EQ(shown(*q), shown(*p));
        drop_closed_pages();
    }
}

// Applying runs the handlers a user's edits run: the enable rules of the switches and of the
// range tracking follow the plan, and the CVB-only outputs follow the data format.
TEST_F(PlanWindow, AppliedPlanLeavesTheEnableRulesAsAUserWould) {
    Plan plan;
    plan.panel.data_format = "PD0";
    TabPlan tab = default_tab_plan("3");
    tab.cwpon = false;
    tab.cbton = true;
    tab.cwprt_mode = 2;
    tab.cbi = true;
    plan.tabs = {tab, default_tab_plan("4")};
    plan.tabs[1].cbi = true;
    apply_plan(*p, plan);

    const SubsystemVM& t = *p->tabs().front();
    EXPECT_FALSE(t.cwpbnSpinBox->isEnabled());
    EXPECT_TRUE(t.cbttbpDoubleSpinBox->isEnabled());
    EXPECT_TRUE(t.cwprtRangeFractionSpinBox->isEnabled());
    EXPECT_FALSE(t.cwprtMinBinSpinBox->isEnabled());
    EXPECT_TRUE(t.cbiNumEnsSpinBox->isEnabled());
    EXPECT_FALSE(t.cedWpEngCheckBox->isEnabled());
    EXPECT_TRUE(p->coordinateTransformComboBox->isEnabled());
    EXPECT_TRUE(p->tabs().back()->cbiNumEnsSpinBox->isEnabled());
}

// A "Bin" range tracking with a last bin of 0 keeps the 0 the plan holds (the list's rule
// would fill in the number of bins less one) and the plan's burst IDs stay, although adding
// tabs numbers them anew.
TEST_F(PlanWindow, PlanValuesWinOverTheRulesThatFillIn) {
    Plan plan;
    TabPlan tab = default_tab_plan("2");
    tab.cwprt_mode = 1;
    tab.cwprt_max_bin = 0;
    tab.cbi = true;
    tab.cbi_burst_id = 7;
    plan.tabs = {tab, tab};
    plan.tabs[1].cbi_burst_id = 3;
    plan.tabs[1].recommended_setup = "Waves";
    apply_plan(*p, plan);
    EXPECT_EQ(p->model()->plan(), plan);
    EXPECT_EQ(p->tabs()[1]->recommendCfgComboBox->currentText(), "Waves");
    EXPECT_NE(p->commandFileTextBrowser->toPlainText().indexOf("CBI[1] 01:00:00.00, 1024 , 0, 3"),
              -1);
}

// A plan the window's lists cannot show never reaches it: the plan reader, which every plan
// opened, imported or recovered passes, refuses it.
TEST_F(PlanWindow, PlansTheWindowCannotHoldAreRefusedByTheReader) {
    const auto with_tab = [](auto change) {
        Plan plan;
        plan.tabs = {default_tab_plan("2"), default_tab_plan("3")};
        change(plan);
        return plan;
    };
    const struct {
        const char* what;
        Plan plan;
    } cases[] = {
        {"unknown code", with_tab([](Plan& p) { p.tabs[1].code = "Z"; })},
        {"tabs pinging differently", with_tab([](Plan& p) { p.tabs[1].cbi = true; })},
        {"pulse type", with_tab([](Plan& p) { p.tabs[0].cwpbb = 3; })},
        {"bottom-track pulse", with_tab([](Plan& p) { p.tabs[1].cbtbb = 7; })},
        {"range tracking", with_tab([](Plan& p) { p.tabs[1].cwprt_mode = 3; })},
        {"beam angle", with_tab([](Plan& p) { p.tabs[1].beam_angle_deg = 25; })},
        {"beam diameter", with_tab([](Plan& p) { p.tabs[0].beam_diameter_in = 2.5; })},
        {"setup", with_tab([](Plan& p) { p.tabs[1].recommended_setup = "WM9"; })},
        {"data format", with_tab([](Plan& p) { p.panel.data_format = "PD1"; })},
        {"transform", with_tab([](Plan& p) { p.panel.coordinate_transform = "Sky"; })},
        {"battery", with_tab([](Plan& p) { p.panel.battery_capacity_wh = 1000; })},
        {"subsystem list", with_tab([](Plan& p) { p.panel.subsystem_choice = "F"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanReadResult read = read_plan(write_plan(c.plan));
        EXPECT_FALSE(read.plan);
        EXPECT_NE(read.error, "");
    }
}
