/*
 * Drives the main window through its widgets and checks the plan model, the tabs' warnings, the
 * verdict and the undo stack. A test builds a Plan, puts it in the window with apply_plan, then
 * clicks or types and reads the outcome from p->model() and the texts shown. Where a button
 * proposes a change, the expected result comes from calling fit_bins, fit_interval or fit_lag
 * directly on the same plan. The fit panel's previews arrive through the event loop, so those
 * tests wait for its previewed signal before they read the proposal or apply it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QUndoStack>
#include <cmath>
#include <memory>

#include "ADCP/Evaluation/LagFit.h"
#include "ADCP/Evaluation/PlanFit.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanFile.h"
#include "AnswersView.h"
#include "DeploymentAnswers.h"
#include "DeploymentBox.h"
#include "FitBinsButton.h"
#include "FitPanel.h"
#include "IntervalOffer.h"
#include "Palette.h"
#include "PlanModel.h"
#include "PlanWidgets.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

// Each test gets a new window. The window owns the predictor, so p is good only while the window
// lives.
class WaterColumnWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        p = window->predictor();
    }

    // A 600 kHz tab of 30 bins of 4 m, the ADCP at 100 m looking up with 20-degree beams.
    Plan up_looking_mooring() {
        // The number of bins is left at the tab's default of 30. 30 bins of 4 m span 120 m, more
        // than the 100 m up to the surface, so this plan starts with a side-lobe warning for the
        // tests to mend.
        Plan plan;
        plan.panel.adcp_depth_m = 100;
        plan.panel.orientation = "up";
        plan.tabs.push_back(default_tab_plan("3"));
        plan.tabs[0].cwpbs_m = 4.0;
        return plan;
    }

    // Needs an applied plan with at least one tab, since it takes the front of the list.
    SubsystemVM* tab() const { return p->tabs().front(); }
    QString errors() const { return tab()->errorTextBrowser->toPlainText(); }

    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
};

}  // namespace

TEST_F(WaterColumnWindow, DeploymentBoxHoldsThePlansFacts) {
    Plan plan = up_looking_mooring();
    plan.panel.name = "K3";
    plan.panel.site = "Bahía";
    plan.panel.latitude_deg = -33.5;
    plan.panel.serial = "SN 1";
    plan.panel.notes = "two\nlines";
    plan.panel.water_depth_m = 120.5;
    plan.panel.battery_reserve_pct = 20;
    apply_plan(*p, plan);
    // Comparing whole plans also covers the fields not set above, and the accent and the line
    // break must come through unchanged.
    EXPECT_EQ(p->model()->plan(), plan);

    // A field the user types into reaches the plan and the tab's figures, one undo step for
    // all its keystrokes.
    DeploymentBox* box = p->deployment_box;
    QUndoStack* undo = p->model()->undo_stack();
    // Steps are counted from here, as applying the plan may have left some of its own.
    const int steps = undo->count();
    box->latitudeLineEdit->selectAll();
    // Selecting all first makes the typed text replace "-33.5" instead of joining it. The five
    // keystrokes must merge into one undo step.
    QTest::keyClicks(box->latitudeLineEdit, "12.25");
    EXPECT_EQ(p->model()->plan().panel.latitude_deg, 12.25);
    EXPECT_EQ(undo->count(), steps + 1);
    undo->undo();
    EXPECT_EQ(p->model()->plan().panel.latitude_deg, -33.5);
    EXPECT_EQ(box->latitudeLineEdit->text(), "-33.5");
    undo->redo();
    // A comma typed as the decimal separator is the point.
    box->longitudeLineEdit->selectAll();
    QTest::keyClicks(box->longitudeLineEdit, "-70,5");
    EXPECT_EQ(box->longitudeLineEdit->text(), "-70.5");
    EXPECT_EQ(p->model()->plan().panel.longitude_deg, -70.5);
    // The entry is found by its stored value, the same word the plan uses, and not by the text
    // shown.
    box->orientationComboBox->setCurrentIndex(box->orientationComboBox->findData("down"));
    // In 120.5 m of water the seabed would lie 20.5 m below an ADCP at 100 m that looks down. With
    // the depth at 0 no side-lobe warning is expected.
    box->waterDepthDoubleSpinBox->setValue(0.0);
    EXPECT_EQ(p->model()->plan().panel.orientation, "down");
    EXPECT_FALSE(errors().contains("SIDE-LOBE")) << errors().toStdString();
}

TEST_F(WaterColumnWindow, FitBinsEndsTheBinsAtTheCleanRange) {
    apply_plan(*p, up_looking_mooring());
    // 100 m to the surface times cos 20° is 93.97 m, short of the 120 m the bins span.
    EXPECT_TRUE(errors().contains("CLEAN RANGE OF 93.97 m")) << errors().toStdString();
    FitBinsButton* fit = tab()->fit_bins_button;
    // The window is never shown in this test, so isVisible() would be false for its children
    // whatever their state. isHidden() tells whether the button itself has been hidden.
    ASSERT_FALSE(fit->isHidden());
    const PanelPlan panel = p->model()->plan().panel;
    // Worked out before the click, because the click changes the plan and the results it depends
    // on.
    const auto bins = fit_bins(panel, widget_plan(*tab()), results_of(*p, tab()));
    ASSERT_TRUE(bins);
    QUndoStack* undo = p->model()->undo_stack();
    const int steps = undo->count();
    fit->click();
    EXPECT_EQ(tab()->cwpbnSpinBox->value(), *bins);
    EXPECT_EQ(undo->count(), steps + 1) << "one undo step";
    EXPECT_EQ(undo->undoText(), "Fit Bins");
    undo->undo();
    EXPECT_EQ(tab()->cwpbnSpinBox->value(), 30);
    EXPECT_TRUE(errors().contains("SIDE-LOBE"));
    undo->redo();
    EXPECT_FALSE(errors().contains("SIDE-LOBE")) << errors().toStdString();
    // With the bins inside the clean range there is nothing left to fit, so the button goes.
    EXPECT_TRUE(fit->isHidden());
}

// "Fit Bins" changes the number of bins as typing does: the same plan, the burst IDs that a
// change of bins renumbers included.
TEST_F(WaterColumnWindow, FitBinsGivesThePlanTypingTheBinsGives) {
    // The same change is made twice from the same start, first by the button and then by typing,
    // and the two plans are compared whole.
    Plan plan = up_looking_mooring();
    plan.tabs.push_back(default_tab_plan("3"));
    plan.tabs[1].cbi_burst_id = 7;  // typed by hand
    // Range tracking by bins up to the last of the 30 bins.
    plan.tabs[0].cwprt_mode = 1;
    plan.tabs[0].cwprt_min_bin = 1;
    // Bins count from 0, so 29 is the last of 30.
    plan.tabs[0].cwprt_max_bin = 29;
    apply_plan(*p, plan);
    ASSERT_FALSE(tab()->fit_bins_button->isHidden());
    tab()->fit_bins_button->click();
    const Plan fitted = p->model()->plan();
    // If the number of bins stayed at 30, the checks below could pass without any change having
    // been made.
    ASSERT_NE(fitted.tabs[0].cwpbn, 30);
    EXPECT_NE(fitted.tabs[1].cbi_burst_id, 7) << "renumbered";
    // Range tracking ends at the new last bin: the command file names no bin the profile
    // lacks, and nothing needs a warning.
    const int last = fitted.tabs[0].cwpbn - 1;
    EXPECT_EQ(tab()->cwprtMaxBinSpinBox->value(), last);
    EXPECT_TRUE(
        p->commandFileTextBrowser->toPlainText().contains(QString("CWPRT[0] 1, 1, %1\n").arg(last)))
        << p->commandFileTextBrowser->toPlainText().toStdString();
    EXPECT_FALSE(errors().contains("RANGE TRACKING")) << errors().toStdString();
    // Back to the starting plan for the second way. The hand-typed burst ID must have returned
    // too, or the comparison would start from a different plan.
    p->model()->undo_stack()->undo();
    ASSERT_EQ(p->model()->plan().tabs[1].cbi_burst_id, 7);

    QSpinBox* bins = tab()->cwpbnSpinBox;
    bins->setFocus();
    bins->selectAll();
    // A count of two digits may pass through its first digit on the way, 2 before 22 for example.
    // The plan must still end equal to the fitted one, with no trace of the value in between.
    QTest::keyClicks(bins, QString::number(fitted.tabs[0].cwpbn));
    EXPECT_EQ(bins->value(), fitted.tabs[0].cwpbn);
    EXPECT_EQ(p->model()->plan(), fitted);
}

TEST_F(WaterColumnWindow, BinsPastThePredictedRangeAreToldBesideTheProfileOnly) {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("2"));
    plan.tabs[0].cwpbs_m = 4.0;
    // 100 bins of 4 m span 400 m.
    plan.tabs[0].cwpbn = 100;
    apply_plan(*p, plan);
    EXPECT_TRUE(
        tab()->profile_warning_label->text().contains("BEYOND THE PREDICTED PROFILE RANGE"));
    // Checked apart from the text, since a hidden label can still hold a message.
    EXPECT_FALSE(tab()->profile_warning_label->isHidden());
    EXPECT_FALSE(errors().contains("PREDICTED PROFILE RANGE"));
}

TEST_F(WaterColumnWindow, LoadOffersTheIntervalItsAveragingNeeds) {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("4"));
    apply_plan(*p, plan);
    tab()->recommendCfgComboBox->setCurrentIndex(
        tab()->recommendCfgComboBox->findData("Seafloor Mount"));
    tab()->presetButton->click();
    IntervalOffer* offer = tab()->interval_offer;
    ASSERT_FALSE(offer->isHidden());
    EXPECT_TRUE(offer->button()->text().startsWith("Use "))
        << offer->button()->text().toStdString();
    QUndoStack* undo = p->model()->undo_stack();
    const int steps = undo->count();
    // The click must both set the interval and withdraw the offer. The missing warning below shows
    // that the new interval is long enough for the averaging.
    offer->button()->click();
    EXPECT_TRUE(offer->isHidden());
    EXPECT_EQ(undo->count(), steps + 1) << "one undo step";
    EXPECT_FALSE(errors().contains("AVERAGING WILL TAKE LONGER THAN CEI"))
        << errors().toStdString();
}

TEST_F(WaterColumnWindow, MakeItFitPreviewsAndApplies) {
    Plan plan;
    plan.panel.deployment_duration_days = 30;
    plan.tabs.push_back(default_tab_plan("3"));
    apply_plan(*p, plan);
    // The plan must fail first, or the fit would have nothing to mend.
    ASSERT_FALSE(p->model()->evaluation().answers.endurance.fits());

    FitPanel* fit = p->fit_panel;
    // The spy is connected before the click so that it misses no signal. wait() runs the event
    // loop until the next preview arrives and gives up after 20 s.
    QSignalSpy previewed(fit, &FitPanel::previewed);
    fit->toggle()->click();
    ASSERT_TRUE(previewed.wait(20000));
    ASSERT_TRUE(fit->proposal());
    EXPECT_TRUE(fit->preview()->text().contains("Ensemble interval"));
    const PlanFit expected = fit_interval(p->model()->plan());
    ASSERT_TRUE(expected.plan);
    EXPECT_EQ(*fit->proposal(), *expected.plan);

    const Plan before = p->model()->plan();
    QUndoStack* undo = p->model()->undo_stack();
    const int steps = undo->count();
    fit->apply_button()->click();
    EXPECT_EQ(p->model()->plan(), *expected.plan);
    EXPECT_EQ(undo->count(), steps + 1) << "one undo step";
    undo->undo();
    EXPECT_EQ(p->model()->plan(), before);
    // Redone so that the evaluation read next is that of the fitted plan.
    undo->redo();
    EXPECT_TRUE(p->model()->evaluation().answers.endurance.fits());
    // Asked separately, because a plan can last the deployment and still fall short of the
    // reserve.
    EXPECT_FALSE(p->model()->evaluation().answers.below_reserve);
}

// With many tabs the preview's conclusion stays in view: the new verdict above the rows and
// outside their scrolling, then the packs needed and fitted and the card before any tab.
TEST_F(WaterColumnWindow, MakeItFitShowsItsVerdictFirstWithManyTabs) {
    Plan plan;
    plan.panel.deployment_duration_days = 180;
    // Sixteen tabs give the preview many rows, which is when the verdict could be pushed out of
    // view.
    plan.tabs.assign(16, default_tab_plan("4"));
    apply_plan(*p, plan);
    // The window must be shown here, as visibleRegion() is empty for a widget that is not on
    // screen.
    window->show();
    FitPanel* fit = p->fit_panel;
    QSignalSpy previewed(fit, &FitPanel::previewed);
    fit->toggle()->click();
    ASSERT_TRUE(previewed.wait(20000));
    ASSERT_TRUE(fit->proposal());
    const PlanFit expected = fit_interval(p->model()->plan());
    ASSERT_TRUE(expected.evaluation);
    EXPECT_EQ(fit->verdict()->text().toStdString(), expected.evaluation->answers.verdict);
    // The visible region is clipped by the parent widgets. Starting at 0 and being as high as the
    // label means that no line is cut off.
    const QRect seen = fit->verdict()->visibleRegion().boundingRect();
    EXPECT_EQ(seen.top(), 0);
    EXPECT_EQ(seen.height(), fit->verdict()->height()) << "the verdict's lines all in view";
    // Both positions are mapped to the panel, since coordinates under different parents can't be
    // compared.
    const QPoint verdict_at = fit->verdict()->mapTo(fit, QPoint(0, 0));
    const QPoint rows_at = fit->preview()->mapTo(fit, QPoint(0, 0));
    EXPECT_LT(verdict_at.y(), rows_at.y()) << "the verdict first";
    const QString rows = fit->preview()->text();
    const int packs = rows.indexOf("Battery packs");
    // indexOf() gives -1 for a missing row, which would pass as coming before the tab's row.
    ASSERT_GE(packs, 0);
    EXPECT_LT(packs, rows.indexOf("tab 1, [4] - 300 kHz accuracy"));
    EXPECT_TRUE(rows.contains("needed ")) << rows.toStdString();
}

TEST_F(WaterColumnWindow, VerdictTakesTheCautionColourBelowTheReserve) {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("3"));
    // Long enough for the tightest interval to lie where the energy changes smoothly with it.
    plan.panel.deployment_duration_days = 90;
    plan.panel.battery_reserve_pct = 0;
    const PlanFit fit = fit_interval(plan);
    ASSERT_TRUE(fit.plan);
    // With no reserve asked the tightest plan fits plainly; with 10 % it is short of it.
    apply_plan(*p, *fit.plan);
    EXPECT_EQ(p->answers->view->verdict()->styleSheet(), "");
    // Only the reserve differs from the plan before, so the change of colour comes from it alone.
    Plan reserved = *fit.plan;
    reserved.panel.battery_reserve_pct = 10;
    apply_plan(*p, reserved);
    ASSERT_TRUE(p->model()->evaluation().answers.below_reserve);
    EXPECT_EQ(p->answers->view->verdict()->styleSheet(), palette::text_style(palette::warning));
    EXPECT_TRUE(p->answers->view->verdict()->text().contains("but with less than 10 % reserve"));
    EXPECT_TRUE(p->batteryProgressBar->toolTip().contains("derated to"));
}

// Two tabs of one code are told apart in the preview by their position.
TEST_F(WaterColumnWindow, MakeItFitNamesClonesByTheirPosition) {
    Plan plan;
    plan.panel.deployment_duration_days = 30;
    plan.tabs = {default_tab_plan("3"), default_tab_plan("3")};
    apply_plan(*p, plan);
    FitPanel* fit = p->fit_panel;
    QSignalSpy previewed(fit, &FitPanel::previewed);
    fit->toggle()->click();
    ASSERT_TRUE(previewed.wait(20000));
    for (const char* row : {"tab 1, [3] - 600 kHz accuracy", "tab 2, [3] - 600 kHz accuracy"}) {
        EXPECT_TRUE(fit->preview()->text().contains(row)) << fit->preview()->text().toStdString();
    }
}

// The water expected: typed into the deployment box, cautioned in the verdict, warned of in
// the tab, and mended by the lag in Make it fit with one undo step.
TEST_F(WaterColumnWindow, ExpectedWaterIsCheckedAndMendedByTheLag) {
    Plan plan;
    plan.panel.water_depth_m = 40;
    plan.panel.adcp_depth_m = 5;
    plan.panel.temperature_c = 15;
    plan.tabs.push_back(default_tab_plan("3"));
    apply_plan(*p, plan);
    // The highest velocity the plan can measure, read before any expected water is typed.
    const double mv = p->model()->evaluation().tabs[0].results.max_velocity_m_s;
    DeploymentBox* box = p->deployment_box;
    // Rounds up to one decimal, at least 0.1 m/s above the limit: 1.73 gives ceil(18.3) / 10 =
    // 1.9. The current thus exceeds the limit whatever its value, and stays short to type.
    const std::string current = number_text(std::ceil(mv * 10 + 1) / 10);
    for (const auto& [edit, text] : {std::pair{box->expectedCurrentLineEdit, current},
                                     {box->waveHeightLineEdit, std::string("1,5")},
                                     {box->wavePeriodLineEdit, std::string("8")},
                                     {box->obstacleDistanceLineEdit, std::string("20")}}) {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    const PanelPlan panel = p->model()->plan().panel;
    EXPECT_EQ(panel.expected_current_m_s, std::stod(current));
    EXPECT_EQ(panel.wave_height_m, 1.5);
    EXPECT_EQ(panel.wave_period_s, 8);
    EXPECT_EQ(panel.obstacle_distance_m, 20);
    const PlanAnswers& a = p->model()->evaluation().answers;
    ASSERT_EQ(a.cautions.size(), 1u);
    const QString verdict = p->answers->view->verdict()->text();
    // The verdict is shown as HTML, so the caution is escaped before it is looked for.
    EXPECT_TRUE(verdict.contains(QString::fromStdString(a.cautions[0]).toHtmlEscaped()))
        << verdict.toStdString();
    EXPECT_TRUE(verdict.contains("Expected current " + QString::fromStdString(current)));
    EXPECT_TRUE(errors().contains("VELOCITIES WOULD WRAP")) << errors().toStdString();
    EXPECT_TRUE(errors().contains("AT OR BEYOND THE OBSTACLE AT 20.0 m")) << errors().toStdString();

    FitPanel* fit = p->fit_panel;
    QSignalSpy previewed(fit, &FitPanel::previewed);
    fit->toggle()->click();
    // The first preview must have arrived before the lag is chosen, or the next wait could end on
    // it and the interval's proposal would be read as the lag's.
    ASSERT_TRUE(previewed.wait(20000));
    fit->lag_choice()->click();
    ASSERT_TRUE(previewed.wait(20000));
    const PlanFit expected = fit_lag(p->model()->plan());
    ASSERT_TRUE(expected.plan) << expected.refusal;
    ASSERT_TRUE(fit->proposal());
    EXPECT_EQ(write_plan(*fit->proposal()), write_plan(*expected.plan));
    EXPECT_TRUE(fit->preview()->text().contains("[3] - 600 kHz lag"));
    const Plan before = p->model()->plan();
    QUndoStack* undo = p->model()->undo_stack();
    const int steps = undo->count();
    fit->apply_button()->click();
    EXPECT_EQ(write_plan(p->model()->plan()), write_plan(*expected.plan));
    EXPECT_EQ(undo->count(), steps + 1) << "one undo step";
    EXPECT_TRUE(p->model()->evaluation().answers.cautions.empty());
    EXPECT_FALSE(errors().contains("VELOCITIES WOULD WRAP"));
    undo->undo();
    EXPECT_EQ(p->model()->plan(), before);

    // An emptied field is no longer checked.
    box->expectedCurrentLineEdit->selectAll();
    QTest::keyClick(box->expectedCurrentLineEdit, Qt::Key_Delete);
    EXPECT_FALSE(p->model()->plan().panel.expected_current_m_s);
}
