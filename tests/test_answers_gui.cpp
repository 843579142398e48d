#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <memory>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/SoundSpeed.h"
#include "AnswersView.h"
#include "BreakdownView.h"
#include "DeploymentAnswers.h"
#include "Palette.h"
#include "PlanModel.h"
#include "TabBreakdownBox.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

class Answers : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        p = window->predictor();
    }
    void TearDown() override { qApp->setStyleSheet(""); }

    void add(const char* code) {
        p->subsystemComboBox->setCurrentIndex(p->subsystemComboBox->findData(code));
        p->add_subsystem();
    }
    QStringList command_lines() const {
        return p->commandFileTextBrowser->toPlainText().split('\n');
    }

    std::unique_ptr<MainWindow> window;
    PredictorVM* p = nullptr;
};

// The colour the bar is drawn with at its left edge, half way down: the frame.
QColor edge_color(QWidget* bar) {
    const QImage image = bar->grab().toImage();
    return image.pixelColor(1, image.height() / 2);
}

bool warning_red(const QColor& c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; }

}  // namespace

TEST_F(Answers, WarningColourComesAndGoesWithTheShortfallInBothThemes) {
    // The bar's tooltip always says what its figure counts and how the days count a pack,
    // after any shortfall.
    const QString derating =
        "Battery bar: the energy drawn over the packs fitted, each 440 Wh derated to 85.0 %, "
        "without self-discharge; the battery days and the reserve count the battery model's "
        "derating and self-discharge.\n"
        "Each 440 Wh pack counts as 374.0 Wh (derated to 85.0 %), less 8.8 Wh a year of "
        "self-discharge.";
    add("2");
    window->show();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (p->darkCheckBox->isChecked() != dark) p->darkCheckBox->click();
        ASSERT_EQ(qApp->styleSheet().isEmpty(), !dark);

        // One day with two packs fits: the normal look and no shortfall.
        p->deploymentDurationSpinBox->setValue(1);
        p->numBatteriesSpinBox->setValue(2);
        EXPECT_FALSE(warning_red(edge_color(p->batteryProgressBar)));
        EXPECT_EQ(p->batteryProgressBar->toolTip(), derating);

        // No packs at all: the bar (which shows 0) warns, with the shortfall.
        p->numBatteriesSpinBox->setValue(0);
        EXPECT_EQ(p->batteryProgressBar->value(), 0);
        EXPECT_TRUE(warning_red(edge_color(p->batteryProgressBar)));
        EXPECT_EQ(p->batteryProgressBar->toolTip(),
                  "Short of 1 pack: 0.5 batteries needed, 0 fitted.\n" + derating);

        // 30 days need more than two packs; 99 are enough again.
        p->numBatteriesSpinBox->setValue(2);
        p->deploymentDurationSpinBox->setValue(30);
        EXPECT_TRUE(warning_red(edge_color(p->batteryProgressBar)));
        EXPECT_TRUE(p->batteryProgressBar->toolTip().startsWith("Short of 13 packs: 14."))
            << p->batteryProgressBar->toolTip().toStdString();
        p->numBatteriesSpinBox->setValue(99);
        EXPECT_FALSE(warning_red(edge_color(p->batteryProgressBar)));
        EXPECT_EQ(p->batteryProgressBar->toolTip(), derating);

        // A plan that records nothing is short of an interval, not of packs: no red, and the
        // tooltips say what its totals are.
        p->numBatteriesSpinBox->setValue(0);
        const double interval = p->ceiDoubleSpinBox->value();
        p->ceiDoubleSpinBox->setValue(0);
        const QString idle =
            "Nothing is recorded with an ensemble interval of 0 s: the totals are what these "
            "settings draw and record, not what a deployment needs.";
        EXPECT_FALSE(warning_red(edge_color(p->batteryProgressBar)));
        EXPECT_EQ(p->batteryProgressBar->toolTip(), idle + "\n" + derating);
        EXPECT_EQ(p->dataUsageProgressBar->toolTip(), idle);
        p->ceiDoubleSpinBox->setValue(interval);
        p->numBatteriesSpinBox->setValue(99);

        // The card: 30 days of 1 s ensembles do not fit 1 GB, unless nothing is recorded.
        EXPECT_FALSE(warning_red(edge_color(p->dataUsageProgressBar)));
        p->storageSizeSpinBox->setValue(1);
        EXPECT_TRUE(warning_red(edge_color(p->dataUsageProgressBar)));
        EXPECT_TRUE(p->dataUsageProgressBar->toolTip().startsWith("Short of "));
        p->cerecordCheckBox->setChecked(false);
        EXPECT_FALSE(warning_red(edge_color(p->dataUsageProgressBar)));
        p->cerecordCheckBox->setChecked(true);
        p->storageSizeSpinBox->setValue(32);
        EXPECT_FALSE(warning_red(edge_color(p->dataUsageProgressBar)));
    }
    // The totals' own labels keep their figures.
    EXPECT_TRUE(p->numBatteriesLabel->text().endsWith(" batteries"));
}

TEST_F(Answers, VerdictAndDatesFollowThePlan) {
    DeploymentAnswers* a = p->answers;
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->view->isHidden()) << "nothing to answer without tabs";

    // The start defaults to the next full hour.
    const QDateTime start = a->start_edit->dateTime();
    EXPECT_EQ(start.time().minute(), 0);
    EXPECT_GT(start, QDateTime::currentDateTime().addSecs(-60));
    EXPECT_LE(start, QDateTime::currentDateTime().addSecs(3600));

    add("2");
    p->deploymentDurationSpinBox->setValue(30);
    EXPECT_FALSE(a->view->isHidden());
    EXPECT_TRUE(p->model()->evaluation().answers.verdict.starts_with(
        "Batteries run out after 4.0 of 30 days: 15 "
        "packs needed, 2 fitted."))
        << p->model()->evaluation().answers.verdict;
    a->start_edit->setDateTime(QDateTime(QDate(2026, 1, 31), QTime(8, 0)));
    EXPECT_TRUE(p->model()->evaluation().answers.dates.starts_with("Recovery on 2026-03-02 "))
        << p->model()->evaluation().answers.dates;
    EXPECT_TRUE(a->view->verdict()->text().contains("Recovery on 2026-03-02"));

    p->numBatteriesSpinBox->setValue(20);
    EXPECT_TRUE(p->model()->evaluation().answers.verdict.starts_with("Batteries last "))
        << p->model()->evaluation().answers.verdict;
    EXPECT_TRUE(p->model()->evaluation().answers.verdict.ends_with(": the plan fits 30 days."))
        << p->model()->evaluation().answers.verdict;
}

// An interval of 0 s records nothing: the verdict says so in the warning colour. With two
// or more tabs a line says how they share the days.
TEST_F(Answers, IdlePlanWarnsAndTabsTakeTurns) {
    DeploymentAnswers* a = p->answers;
    add("2");
    p->deploymentDurationSpinBox->setValue(180);
    EXPECT_FALSE(a->view->verdict()->text().contains("take turns")) << "one tab: all the days";
    p->ceiDoubleSpinBox->setValue(0);
    EXPECT_EQ(p->model()->evaluation().answers.verdict,
              "No ensemble is recorded with an ensemble interval of 0 s: set the interval.");
    EXPECT_EQ(a->view->verdict()->styleSheet(), palette::text_style(palette::shortfall));

    add("3");
    add("4");
    EXPECT_TRUE(a->view->verdict()->text().endsWith(
        "<br>The 3 subsystems take turns: each records 60.0 of the 180 days."));
}

TEST_F(Answers, SpeedOfSoundFollowsTheWaterOnRequest) {
    QDoubleSpinBox* speed = p->speedOfSoundSpinBox;
    QCheckBox* calculate = p->answers->calculate_box;
    const QString description = speed->toolTip();
    EXPECT_FALSE(calculate->isChecked()) << "off at start";
    EXPECT_FALSE(speed->isReadOnly());
    EXPECT_TRUE(command_lines().contains("CWSS 1490.0"));

    calculate->setChecked(true);
    const auto expected = [&] {
        return round_half_even(sea_water_sound_speed(p->cwtSpinBox->value(), p->cwsSpinBox->value(),
                                                     p->ctdSpinBox->value())
                                   .m_s,
                               2);
    };
    EXPECT_TRUE(speed->isReadOnly());
    EXPECT_EQ(speed->value(), expected());
    EXPECT_TRUE(command_lines().contains(QString::fromStdString("CWSS " + number_text(expected()))))
        << command_lines().join('|').toStdString();
    EXPECT_FALSE(speed->toolTip().contains("Extrapolated"));

    // Each of the three boxes moves the speed; the depth alone, far enough, extrapolates.
    double before = speed->value();
    p->cwtSpinBox->setValue(20);
    EXPECT_GT(speed->value(), before);
    before = speed->value();
    p->cwsSpinBox->setValue(38);
    EXPECT_GT(speed->value(), before);
    before = speed->value();
    p->ctdSpinBox->setValue(10000);
    EXPECT_GT(speed->value(), before);
    EXPECT_EQ(speed->value(), expected());
    EXPECT_TRUE(speed->toolTip().contains("Extrapolated"));

    // Off again: the box is the user's, with its own tooltip; the value stays.
    before = speed->value();
    calculate->setChecked(false);
    EXPECT_FALSE(speed->isReadOnly());
    EXPECT_EQ(speed->toolTip(), description);
    p->cwtSpinBox->setValue(5);
    EXPECT_EQ(speed->value(), before);
}

TEST_F(Answers, EachTabShowsItsBreakdownsAndThePanelTheTotals) {
    add("2");
    add("3");
    const auto tabs = p->tabs();
    ASSERT_EQ(tabs.size(), 2u);
    const QString data = tabs[0]->breakdown_box->data_view()->table_text();
    EXPECT_TRUE(data.contains("Beam Vel 508 B 10.8%\n")) << data.toStdString();
    EXPECT_TRUE(data.contains("Checksum and wrapper 36 B")) << data.toStdString();
    EXPECT_FALSE(data.contains("NMEA")) << "costs nothing, not listed";

    // Switching a data set off takes it out of the table.
    tabs[0]->cedBeamVelCheckBox->setChecked(false);
    EXPECT_FALSE(tabs[0]->breakdown_box->data_view()->table_text().contains("Beam Vel"));

    // PD0: one fixed part, whatever the flags.
    p->dataFormatComboBox->setCurrentIndex(p->dataFormatComboBox->findText("PD0"));
    EXPECT_EQ(tabs[0]->breakdown_box->data_view()->table_text(),
              "PD0 ensemble, fixed 831 B 100.0%\n");

    // The panel's receive term is the two tabs' receive terms together.
    const double receive = p->model()->evaluation().answers.power_terms_wh[5];
    EXPECT_DOUBLE_EQ(receive, power_terms_wh(results_of(*p, tabs[0]).power_terms)[5] +
                                  power_terms_wh(results_of(*p, tabs[1]).power_terms)[5]);
    EXPECT_TRUE(tabs[0]->breakdown_box->energy_view()->table_text().contains("Receive "));
    EXPECT_TRUE(p->answers->view->energy()->table_text().contains(
        QString::fromStdString("Receive " + number_text(receive, 1) + " Wh")));
}
