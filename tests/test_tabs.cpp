/*
 * Drives the predictor window through its widgets and checks what follows from an edit: enabled
 * inputs, predictions, summary and warning texts, tooltips, burst IDs and the command file. An
 * edit made through a widget recalculates at once, so the tests read the results straight after
 * setting a value. Tabs share state: the burst switch of one tab moves the others, the deployment
 * is divided among them, and a tab's position is the index in its command lines. Several tests
 * build on the state left by their earlier steps, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <set>

#include "ADCP/AdcpJson.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Predictor/DataStorage.h"
#include "PlanModel.h"
#include "home_at.h"
#include "test_tabs_fixture.h"
#include "window_reading.h"

using namespace kelpra;

namespace {

// Matches the start of a line, so callers can name a sentence without the numbers that end it.
// Text in the middle of a line does not count.
bool has_line(const QTextBrowser* browser, const QString& start) {
    for (const QString& line : browser->toPlainText().split('\n')) {
        if (line.startsWith(start)) return true;
    }
    return false;
}

// Lists the IDs in tab order, so a whole numbering can be compared in one expectation.
std::vector<int> burst_ids(const PredictorVM& p) {
    std::vector<int> ids;
    for (const SubsystemVM* t : p.tabs()) ids.push_back(t->cbiBurstIdSpinBox->value());
    return ids;
}

}  // namespace

TEST_F(Tabs, NewTabTakesTheDefaultsOfItsCode) {
    struct Case {
        const char* code;
        int beams;
        const char* angle;
        const char* diameter;
    };
    const Case cases[] = {
        {"2", 4, "20", "2 inch"}, {"3", 4, "20", "3 inch"}, {"4", 4, "20", "3 inch"},
        {"6", 4, "20", "2 inch"}, {"7", 4, "20", "3 inch"}, {"8", 4, "20", "3 inch"},
        {"A", 1, "0", "2 inch"},  {"B", 1, "0", "3 inch"},  {"C", 1, "0", "3 inch"},
        {"D", 1, "0", "3 inch"},  {"E", 1, "0", "3 inch"},
    };
    // The tabs pile up in one window, so the defaults of a code must hold whatever tabs came
    // before it. The order of the table also fixes the positions: "A" is the seventh row and
    // therefore tab 6 in the check after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SubsystemVM* t = add(c.code);
        EXPECT_EQ(t->ss_code, c.code);
        EXPECT_EQ(t->numBeamsSpinBox->value(), c.beams);
        EXPECT_EQ(t->beamAngleComboBox->currentText(), c.angle);
        EXPECT_EQ(t->beamDiaComboBox->currentText(), c.diameter);

        EXPECT_TRUE(t->cwponCheckBox->isChecked());
        EXPECT_TRUE(t->cwpbnSpinBox->isEnabled() && t->cwpbbComboBox->isEnabled());
        EXPECT_FALSE(t->cbtonCheckBox->isChecked());
        EXPECT_FALSE(t->cbtbbComboBox->isEnabled() || t->cbttbpDoubleSpinBox->isEnabled());
        EXPECT_FALSE(t->cbiEnabledCheckBox->isChecked());
        EXPECT_FALSE(t->cbiNumEnsSpinBox->isEnabled() || t->cbiBurstIdSpinBox->isEnabled());
        EXPECT_EQ(t->rangeTrackingComboBox->currentText(), "Disable");
        EXPECT_FALSE(t->cwprtMinBinSpinBox->isEnabled() || t->cwprtMaxBinSpinBox->isEnabled() ||
                     t->cwprtRangeFractionSpinBox->isEnabled());
        EXPECT_EQ(t->cwpbbComboBox->currentText(), "Broadband");
        EXPECT_EQ(t->recommendCfgComboBox->currentText(), "Default");
        // CED is the last command of a tab, so back() picks the value built from the data output
        // boxes.
        EXPECT_EQ(kelpra::tab_commands(t->plan()).back().value, "11111111111111100000000000000000");
        EXPECT_TRUE(t->cedRangeTrackingCheckBox->isEnabled());
        EXPECT_TRUE(t->cloneButton->toolTip().startsWith("Clone this configuration.  A copy"));
        EXPECT_TRUE(t->cwpbnSpinBox->toolTip().startsWith("CWPBN")) << "description from the file";
    }
    EXPECT_EQ(p->tabSubsystem->tabText(6), "[A] - 1200 kHz vertical beam");
}

// The order of the items is part of the contract, since other tests here select by index, such as
// 2 for "Pulse-Coherent" or for the 1.35 inch beam. The first item need not be the default: "3
// inch" leads the diameter list, yet a tab with code "2" starts at "2 inch".
TEST_F(Tabs, ListsHoldTheirItemsWithTheirDataInOrder) {
    const SubsystemVM* t = add("2");
    struct Item {
        const char* text;
        const char* data;  // the item data as text
    };
    const std::pair<const QComboBox*, std::vector<Item>> lists[] = {
        {t->cwpbbComboBox, {{"Broadband", "1"}, {"Narrowband", "0"}, {"Pulse-Coherent", "4"}}},
        {t->cbtbbComboBox, {{"Broadband", "1"}, {"Narrowband", "0"}}},
        {t->beamAngleComboBox, {{"20", "20"}, {"0", "0"}, {"30", "30"}}},
        {t->recommendCfgComboBox,
         {{"Default", "Default"},
          {"Seafloor Mount", "Seafloor Mount"},
          {"Moving Boat", "Moving Boat"},
          {"General Purpose [WM1]", "WM1"},
          {"Shallow Slow-Moving [WM5]", "WM5"},
          {"Shallow [WM8]", "WM8"},
          {"Waves", "Waves"},
          {"DVL", "DVL"}}},
        {t->rangeTrackingComboBox, {{"Disable", "0"}, {"Bin", "1"}, {"Pressure", "2"}}},
        {t->beamDiaComboBox,
         {{"3 inch", "3"}, {"2 inch", "2"}, {"1.35 inch", "1.35"}, {"1.25 inch", "1.25"}}},
    };
    for (const auto& [list, items] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Stops the test on a wrong count, because the loop below indexes items by the position in
        // the list and could run past its end.
        ASSERT_EQ(list->count(), static_cast<int>(items.size()));
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemText(i), items[i].text);
            EXPECT_EQ(list->itemData(i).toString(), items[i].data) << items[i].text;
        }
    }
}

TEST_F(Tabs, CloneCopiesEverySettingAndTheBurstId) {
    add("2");
    SubsystemVM* source = add("3");
    // Every setting away from its default; the burst switch last, so all tabs follow it.
    source->cwpblDoubleSpinBox->setValue(1.25);
    source->cwpbnSpinBox->setValue(50);
    source->cwpbsDoubleSpinBox->setValue(2.5);
    source->cwpbbDoubleSpinBox->setValue(0.75);
    source->cwpbbComboBox->setCurrentIndex(2);
    source->cwppSpinBox->setValue(7);
    source->cwptbpDoubleSpinBox->setValue(0.3);
    source->cbtonCheckBox->setChecked(true);
    source->cbtbbComboBox->setCurrentIndex(1);
    source->cbttbpDoubleSpinBox->setValue(2.5);
    source->rangeTrackingComboBox->setCurrentIndex(1);
    source->cwprtRangeFractionSpinBox->setValue(0.7);
    source->cwprtMinBinSpinBox->setValue(3);
    source->cwprtMaxBinSpinBox->setValue(40);
    source->cbiBurstIntervalDoubleSpinBox->setValue(1800.5);
    source->cbiNumEnsSpinBox->setValue(256);
    source->cbiInterleaveSpinBox->setValue(2);
    source->numBeamsSpinBox->setValue(3);
    source->beamDiaComboBox->setCurrentIndex(2);
    source->beamAngleComboBox->setCurrentIndex(2);
    source->cedAmpCheckBox->setChecked(false);
    source->cedRangeTrackingCheckBox->setChecked(false);
    source->recommendCfgComboBox->setCurrentText("Waves");
    source->cbiEnabledCheckBox->setChecked(true);
    // This has to follow the interleave and data output edits above, since those renumber the
    // burst IDs and would overwrite the 7.
    source->cbiBurstIdSpinBox->setValue(7);  // typed by hand: no renumbering

    source->cloneButton->click();
    // The clone is appended after the existing tabs, not placed beside its source, so it sits at
    // index 2. The check guards the access to that tab.
    ASSERT_EQ(p->tabs().size(), 3u);
    const SubsystemVM* clone = tab(2);
    EXPECT_EQ(clone->ss_code, "3");
    EXPECT_EQ(p->tabSubsystem->tabText(2), "[3] - 600 kHz");
    EXPECT_EQ(command_lines()[1], "CEPO 233");

    // The expected text is read from the source after the edits, so the clone is held to the
    // values the widgets really show. The recommendation is the exception and returns to "Default"
    // in the clone. If the source did not show "Waves", find would return npos and replace would
    // throw, so the test would fail rather than pass by accident.
    std::string expected = settings_of(*source);
    const std::string waves = "recommendCfgComboBox=Waves";
    expected.replace(expected.find(waves), waves.size(), "recommendCfgComboBox=Default");
    EXPECT_EQ(settings_of(*clone), expected);
    EXPECT_EQ(clone->cbiBurstIdSpinBox->value(), 7);
    for (const SubsystemVM* t : p->tabs()) EXPECT_TRUE(t->cbiEnabledCheckBox->isChecked());
    EXPECT_EQ(kelpra::tab_commands(source->plan()).size(),
              kelpra::tab_commands(clone->plan()).size());
    // Source and clone have equal settings and an equal share of the deployment, so their
    // predictions must agree exactly. A difference would mean that a setting was shown in the
    // clone but did not reach its calculation.
    EXPECT_EQ(results_of(*p, clone).power_wh, results_of(*p, source).power_wh);
    EXPECT_EQ(results_of(*p, clone).data_bytes, results_of(*p, source).data_bytes);
    EXPECT_TRUE(clone->cwpbnSpinBox->toolTip().startsWith("CWPBN"));
}

TEST_F(Tabs, AddingATabReturnsEveryTabToStandardPinging) {
    add("2");
    add("3");
    // The switch is set on the first tab alone, and the loop shows that the other tab follows it
    // and unlocks its burst inputs too.
    tab(0)->cbiEnabledCheckBox->setChecked(true);
    for (const SubsystemVM* t : p->tabs()) {
        EXPECT_TRUE(t->cbiEnabledCheckBox->isChecked());
        EXPECT_TRUE(t->cbiNumEnsSpinBox->isEnabled());
    }
    EXPECT_TRUE(command_lines().contains("CBI[1] 01:00:00.00, 1024 , 0, 2"));

    // Adding a tab switches bursts off everywhere, including in the tabs that had them on, and the
    // CBI lines leave the command file with them.
    add("4");
    for (const SubsystemVM* t : p->tabs()) {
        EXPECT_FALSE(t->cbiEnabledCheckBox->isChecked());
        EXPECT_FALSE(t->cbiNumEnsSpinBox->isEnabled());
    }
    EXPECT_FALSE(p->commandFileTextBrowser->toPlainText().contains("CBI["));

    // A clone of a tab in burst mode keeps all tabs in burst mode.
    tab(2)->cbiEnabledCheckBox->setChecked(false);
    tab(1)->cbiEnabledCheckBox->setChecked(true);
    p->clone_subsystem(tab(1));
    for (const SubsystemVM* t : p->tabs()) EXPECT_TRUE(t->cbiEnabledCheckBox->isChecked());
}

// A tab shares its ID with as many following tabs as its interleave says, and a tab inside such a
// group can extend it. For {2, 0, 1, 0, 0} the first tab covers tabs 1 and 2, tab 2 extends the
// group to tab 3, and tab 4 starts ID 2.
TEST_F(Tabs, TabChangesRenumberTheBurstIds) {
    struct Case {
        std::vector<int> interleave;
        std::vector<int> ids;
    };
    // The panel's tests hold the whole table; here the numbering comes from the tabs' own
    // change handlers.
    const Case cases[] = {
        {{0, 1, 0}, {1, 2, 2}},
        {{2, 0, 1, 0, 0}, {1, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        while (p->tabSubsystem->count() > 0) p->tab_close_requested(0);
        for (std::size_t i = 0; i < c.interleave.size(); ++i) add("2");
        // Each change of an interleave box renumbers through the tab's own handler.
        for (std::size_t i = 0; i < c.interleave.size(); ++i) {
            // The values go in one at a time, so the numbering passes through intermediate states.
            // The comparison after the loop shows that the last change leaves the numbering of the
            // complete list.
            tab(static_cast<int>(i))->cbiInterleaveSpinBox->setValue(c.interleave[i]);
        }
        EXPECT_EQ(burst_ids(*p), c.ids) << "case with " << c.interleave.size() << " tabs";
    }

    // A hand-typed ID and a clone's copied ID stand until a tab setting changes.
    tab(0)->cbiBurstIdSpinBox->setValue(9);
    p->clone_subsystem(tab(0));
    EXPECT_EQ(burst_ids(*p), (std::vector<int>{9, 1, 1, 1, 2, 9}));
    p->deploymentDurationSpinBox->setValue(30);    // deployment-wide: no renumbering
    tab(3)->cbtonCheckBox->setChecked(true);       // a switch: no renumbering
    tab(1)->cbiEnabledCheckBox->setChecked(true);  // nor the burst switch
    EXPECT_EQ(burst_ids(*p), (std::vector<int>{9, 1, 1, 1, 2, 9}));
    tab(5)->cedNmeaCheckBox->setChecked(false);  // a data output box renumbers
    // The cloned tab brought its interleave of 2 along, but it follows tab 4, which has interleave
    // 0 and ID 2, so it opens a group of its own with ID 3. Both the typed 9 and the copied 9 are
    // replaced.
    EXPECT_EQ(burst_ids(*p), (std::vector<int>{1, 1, 1, 1, 2, 3}));
    // The command file is rebuilt after the renumbering, so it carries the new IDs.
    EXPECT_TRUE(command_lines().contains("CBI[0] 01:00:00.00, 1024 , 2, 1"));
    // CBI lines exist here because the burst switch was turned on above. The last two numbers are
    // the interleave and the burst ID, so this line ties the clone's interleave of 2 to its new ID
    // 3.
    EXPECT_TRUE(command_lines().contains("CBI[5] 01:00:00.00, 1024 , 2, 3"));
}

// With n tabs each one predicts for 1/n of the duration, so three equal tabs on a 10 day
// deployment each report a third of the data a single tab had, and their total stays the same.
TEST_F(Tabs, EachTabPredictsForItsShareOfTheDeployment) {
    p->deploymentDurationSpinBox->setValue(10);
    add("2");
    const double data_10_days = results_of(*p, tab(0)).data_bytes;
    const double power_10_days = results_of(*p, tab(0)).power_wh;
    // A zero here would satisfy the comparisons below without proving anything, since 0 × 3 equals
    // 0.
    ASSERT_GT(data_10_days, 0.0);
    ASSERT_GT(power_10_days, 0.0);

    add("2");
    add("2");
    for (const SubsystemVM* t : p->tabs()) {
        EXPECT_DOUBLE_EQ(results_of(*p, t).data_bytes * 3, data_10_days);
        // Power gets a relative tolerance of 1e-5, while the data volume has to match to within
        // floating-point noise.
        EXPECT_NEAR(results_of(*p, t).power_wh * 3, power_10_days, power_10_days * 1e-5);
    }
    EXPECT_DOUBLE_EQ(p->model()->evaluation().totals.data_bytes, data_10_days);

    // The share follows the tabs the plan holds.
    while (p->tabSubsystem->count() > 1) p->tab_close_requested(0);
    EXPECT_DOUBLE_EQ(results_of(*p, p->tabs().front()).data_bytes, data_10_days)
        << "one tab: the whole duration";
}

TEST_F(Tabs, PredictionsAndSummaryFollowTheSettings) {
    SubsystemVM* t = add("2");
    // The expected label is formatted from the stored result with number_text, so the test checks
    // that label and result agree and does not fix a predicted value.
    EXPECT_EQ(t->powerLabel->text(),
              QString::fromStdString(number_text(results_of(*p, t).power_wh, 2)) + " watt*hr");
    EXPECT_EQ(
        t->numBatteriesLabel->text(),
        QString::fromStdString(number_text(results_of(*p, t).num_batteries, 3)) + " batteries");
    EXPECT_EQ(t->stdLabel->text(),
              QString::fromStdString(number_text(results_of(*p, t).std_m_s, 3)) + " m/s");
    EXPECT_TRUE(t->dataUsageLabel->text().endsWith(" MB"));
    EXPECT_TRUE(t->wpRangeLabel->text().endsWith(" m"));
    EXPECT_GT(results_of(*p, t).ensemble_size_bytes, 0.0);
    EXPECT_GT(results_of(*p, t).first_bin_m, 0.0);

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* line;  // start of a summary line that must appear
    };
    // The rows build on one another and must stay in this order. Transform index 3, set while the
    // format is still CVB, is what makes the next row read "PD0 Ship" once the format changes. The
    // rows with an empty change check the state as it stands, and recording off and salinity 0
    // carry over to the closing lines checked after the loop.
    const Case cases[] = {
        {"recording", [&] {}, "-Recording to the internal SD card."},
        {"no recording", [&] { p->cerecordCheckBox->setChecked(false); },
         "-Data is NOT recorded internally."},
        {"CVB whatever the transform", [&] { p->coordinateTransformComboBox->setCurrentIndex(3); },
         "-Data in CVB format."},
        {"PD0 ship", [&] { p->dataFormatComboBox->setCurrentText("PD0"); },
         "-Data in PD0 Ship format."},
        {"PD0 earth", [&] { p->coordinateTransformComboBox->setCurrentIndex(2); },
         "-Data in PD0 Earth format."},
        {"salinity 1 is salt here", [&] { p->cwsSpinBox->setValue(1); },
         "-Salinity set for SALT water."},
        {"salinity 0", [&] { p->cwsSpinBox->setValue(0); }, "-Salinity set for FRESH water."},
        {"ensemble size", [&] {}, "-Ensemble Size: "},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(has_line(t->pingingTextBrowser, c.line)) << c.what;
    }

    // The closing lines, in their order.
    p->coordinateTransformComboBox->setCurrentText("Instrument");
    const std::string tail =
        "-Data is NOT recorded internally.\n-Data in PD0 Instrument format.\n"
        "-Ensemble Size: " +
        bytes_2_human_readable(results_of(*p, t).ensemble_size_bytes) +
        "\n-Salinity set for FRESH water.\n";
    const std::string summary = t->pingingTextBrowser->toPlainText().toStdString();
    // The min keeps the subtraction from wrapping around when the summary is shorter than the
    // tail. The test then reports the differing texts instead of an exception from substr.
    EXPECT_EQ(summary.substr(summary.size() - std::min(summary.size(), tail.size())), tail);

    // Averaging longer than the ensemble interval warns once; the error area follows the
    // warnings and empties when they are gone (narrowband resolves fast enough for a boat).
    t->cwppSpinBox->setValue(20);
    // A warning starts with one asterisk, so counting them counts the warnings. 20 pings at 0.1 s
    // take 2 s against an interval of 1 s, which adds the averaging warning to the boat warning
    // already there.
    EXPECT_EQ(t->errorTextBrowser->toPlainText().count("*"), 2)
        << t->errorTextBrowser->toPlainText().toStdString();
    t->cwppSpinBox->setValue(1);
    EXPECT_EQ(t->errorTextBrowser->toPlainText().count("*"), 1);
    t->cwpbbComboBox->setCurrentText("Narrowband");
    EXPECT_EQ(t->errorTextBrowser->toPlainText(), "");
    t->cwpbbComboBox->setCurrentText("Broadband");

    // Burst pinging takes power and data from the burst calculators: 24 bursts of 1024
    // ensembles a day instead of 86400 ensembles.
    t->cwppSpinBox->setValue(1);
    const double standard_data = results_of(*p, t).data_bytes;
    const double standard_power = results_of(*p, t).power_wh;
    t->cbiEnabledCheckBox->setChecked(true);
    // Dividing by the ensembles in a day leaves the data of one ensemble, which must not depend on
    // the pinging mode. A burst every hour gives 24 × 1024 = 24576 ensembles a day, while one
    // ensemble a second gives 86400.
    EXPECT_DOUBLE_EQ(results_of(*p, t).data_bytes / (24 * 1024), standard_data / 86400);
    EXPECT_NE(results_of(*p, t).power_wh, standard_power);
    EXPECT_TRUE(t->pingingTextBrowser->toPlainText().startsWith("-Measuring 1024 ensembles in "));
}

TEST_F(Tabs, SmallBeamsPassTheirOwnDiameter) {
    SubsystemVM* t = add("3");
    std::vector<double> ranges;
    for (int index = 0; index < 4; ++index) {
        // The indexes 0 to 3 stand for 3, 2, 1.35 and 1.25 inch, so ranges[2] and ranges[3] belong
        // to the two small beams.
        t->beamDiaComboBox->setCurrentIndex(index);
        ranges.push_back(results_of(*p, t).wp_range_m);
    }
    EXPECT_NE(ranges[2], ranges[0]) << "1.35 inch is not taken for 3 inch";
    EXPECT_NE(ranges[3], ranges[0]) << "1.25 inch is not taken for 3 inch";
    EXPECT_NE(ranges[3], ranges[2]);
}

// A maximum bin of 0 counts as empty and is filled with the last bin, counted from zero and
// limited to 99: 30 bins give 29, 150 bins give 99. A value that is already set, such as 12, is
// kept.
TEST_F(Tabs, BinRangeTrackingFillsAnEmptyMaximumBin) {
    struct Case {
        int bins, max_bin, expected;
    };
    for (const Case& c : {Case{30, 0, 29}, Case{150, 0, 99}, Case{30, 12, 12}}) {
        SubsystemVM* t = add("2");
        t->cwpbnSpinBox->setValue(c.bins);
        t->cwprtMaxBinSpinBox->setValue(c.max_bin);
        // The mode is chosen last because selecting "Bin" is what fills the maximum, and it needs
        // the number of bins and the old maximum in place by then.
        t->rangeTrackingComboBox->setCurrentText("Bin");
        EXPECT_EQ(t->cwprtMaxBinSpinBox->value(), c.expected) << c.bins << " bins";
        EXPECT_TRUE(t->cwprtMinBinSpinBox->isEnabled() && t->cwprtMaxBinSpinBox->isEnabled());
        EXPECT_FALSE(t->cwprtRangeFractionSpinBox->isEnabled());
        // The tabs of the earlier rows stay open, so the new tab has the last index. The values
        // after the index are the mode, the minimum bin and the maximum bin.
        EXPECT_TRUE(command_lines().contains(
            QString("CWPRT[%1] 1, 0, %2").arg(p->tabs().size() - 1).arg(c.expected)));
    }
    SubsystemVM* t = tab(0);
    t->rangeTrackingComboBox->setCurrentText("Pressure");
    EXPECT_TRUE(t->cwprtRangeFractionSpinBox->isEnabled());
    EXPECT_FALSE(t->cwprtMinBinSpinBox->isEnabled() || t->cwprtMaxBinSpinBox->isEnabled());
    t->cwponCheckBox->setChecked(false);  // leaves the range-tracking inputs alone
    EXPECT_TRUE(t->cwprtRangeFractionSpinBox->isEnabled());
    t->rangeTrackingComboBox->setCurrentText("Disable");
    EXPECT_FALSE(t->cwprtRangeFractionSpinBox->isEnabled());
}

TEST_F(Tabs, WaterProfileOffDropsDepthAndAccuracyLinesButKeepsTheBoatWarning) {
    SubsystemVM* t = add("2");
    const QString boat = "*If you are collecting data with a boat";
    // The test relies on the default settings resolving less than 2.8 m/s. Without that there
    // would be no boat warning to keep, so the test stops here.
    ASSERT_LT(results_of(*p, t).max_velocity_m_s, 2.8);
    EXPECT_TRUE(has_line(t->pingingTextBrowser, "-The first measurement will begin "));
    EXPECT_TRUE(has_line(t->pingingTextBrowser, "-The boat and water speed combined"));
    EXPECT_TRUE(has_line(t->errorTextBrowser, boat));

    t->cwponCheckBox->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             t->cwpblDoubleSpinBox, t->cwpbsDoubleSpinBox, t->cwpbnSpinBox, t->cwpbbDoubleSpinBox,
             t->cwpbbComboBox, t->cwppSpinBox, t->cwptbpDoubleSpinBox}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_FALSE(has_line(t->pingingTextBrowser, "-The first measurement"));
    EXPECT_FALSE(has_line(t->pingingTextBrowser, "-Measure the Water Profile"));
    EXPECT_FALSE(has_line(t->pingingTextBrowser, "-The boat and water speed"));
    EXPECT_FALSE(has_line(t->pingingTextBrowser, "-The accuracy"));
    EXPECT_TRUE(has_line(t->pingingTextBrowser, "-Output an ensemble every 1 second"));
    EXPECT_TRUE(has_line(t->errorTextBrowser, boat));
    for (const QWidget* w :
         {static_cast<QWidget*>(t->velAccGroupBox), static_cast<QWidget*>(t->maxVelLabel),
          static_cast<QWidget*>(t->stdLabel)}) {
        // The accuracy sentence leaves the summary but stays in these tooltips, so a reader can
        // still find the speed limit behind the boat warning.
        EXPECT_TRUE(w->toolTip().startsWith("-The boat and water speed combined"));
    }
    // Seven deployment lines, CDEFAULT to CERECORD, come first, so index 7 is the first line of
    // tab 0.
    EXPECT_EQ(command_lines()[7], "CWPON[0] 0");
}

TEST_F(Tabs, Pd0DisablesTheCvbOnlyBoxesInEveryTab) {
    add("2");
    add("3");
    p->dataFormatComboBox->setCurrentText("PD0");
    // The format changes between the adds, so the loop covers tabs that were open at the change, a
    // tab created under PD0 and a clone. They must all end up in the same state.
    add("4");
    p->clone_subsystem(tab(0));
    for (const SubsystemVM* t : p->tabs()) {
        const std::vector<const QCheckBox*> cvb_only{t->cedWpEngCheckBox, t->cedBtEngCheckBox,
                                                     t->cedSysSettingCheckBox,
                                                     t->cedRangeTrackingCheckBox};
        for (const QCheckBox* box : cvb_only) {
            EXPECT_FALSE(box->isEnabled()) << t->ss_code << box->objectName().toStdString();
            // Disabling leaves the tick in place. The CED value below therefore stays as it was
            // under CVB, and returning to CVB needs no choice to be restored.
            EXPECT_TRUE(box->isChecked());
        }
        // Every other data output stays to be chosen.
        for (const kelpra::Setting& s : kelpra::settings_catalogue()) {
            // The string_view compares the text of the group name, where two plain character
            // pointers would be compared by address.
            if (std::string_view(s.group) != "Data Output") continue;
            const auto* box = t->findChild<QCheckBox*>(s.widget);
            ASSERT_NE(box, nullptr) << s.widget;
            if (std::find(cvb_only.begin(), cvb_only.end(), box) == cvb_only.end()) {
                EXPECT_TRUE(box->isEnabled()) << t->ss_code << s.widget;
            }
        }
        EXPECT_EQ(kelpra::tab_commands(t->plan()).back().value, "11111111111111100000000000000000");
    }
    p->dataFormatComboBox->setCurrentText("CVB");
    for (const SubsystemVM* t : p->tabs()) EXPECT_TRUE(t->cedSysSettingCheckBox->isEnabled());
}

TEST_F(Tabs, ClosingTheMiddleTabMovesTheLastTabsLines) {
    add("2");
    add("3");
    add("4")->cwpbnSpinBox->setValue(77);
    EXPECT_TRUE(command_lines().contains("CWPBN[2] 77"));
    // Closing tab 1 moves the last tab from index 2 to 1. Its value of 77 must appear under the
    // new index, its code must move up in CEPO, and no line may keep the old index.
    p->tab_close_requested(1);
    EXPECT_EQ(command_lines()[1], "CEPO 24");
    EXPECT_TRUE(command_lines().contains("CWPBN[1] 77"));
    EXPECT_FALSE(p->commandFileTextBrowser->toPlainText().contains("[2]"));
}

TEST_F(Tabs, ClosingATabDuringARecalculationIsSafe) {
    add("2");
    add("3");
    QPointer<SubsystemVM> third = add("4");
    // The burst switch of every tab follows the first tab's; closing the third tab while the
    // window is still showing that edit ends the page while the panel still holds it, and the
    // close is an edit of its own, made once the first is done.
    QObject::connect(p, &PredictorVM::recalculated, p, [&] {
        // Closing the tab recalculates again and so calls this handler again. By then the page has
        // left the tab widget but may not be destroyed yet, so a null check alone would not do;
        // indexOf returning -1 ends the repetition.
        if (third && p->tabSubsystem->indexOf(third) >= 0) {
            p->tab_close_requested(p->tabSubsystem->indexOf(third));
        }
    });
    tab(0)->cbiEnabledCheckBox->setChecked(true);
    QCoreApplication::processEvents();
    // processEvents does not by itself carry out deletions requested with deleteLater, so they are
    // sent explicitly here. The QPointer becomes null once the page is really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull());
    ASSERT_EQ(p->tabs().size(), 2u);
    for (const SubsystemVM* t : p->tabs()) EXPECT_TRUE(t->cbiEnabledCheckBox->isChecked());
    EXPECT_EQ(command_lines()[1], "CEPO 23");
    EXPECT_FALSE(p->commandFileTextBrowser->toPlainText().contains("[2]"));
}

TEST_F(Tabs, SavedFileHoldsEveryTabsLines) {
    add("2");
    // Bottom track is on in the second tab alone, so the expected file has CBTBB and CBTTBP lines
    // for tab 1, while tab 0 has just "CBTON[0] 0".
    add("3")->cbtonCheckBox->setChecked(true);
    tab(0)->cbiEnabledCheckBox->setChecked(true);
    tab(0)->cedNmeaCheckBox->setChecked(false);  // renumbers: IDs 1 and 2

    QTemporaryDir home;
    QStringList files;
    {
        // The redirection of the home folder is confined to this block, which covers the save and
        // the listing. The file is read afterwards by its full path.
        const HomeAt home_at(home.path());
        ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));
        p->save_to_file();
        files = QDir(home.path() + "/Desktop").entryList(QDir::Files);
    }
    // The test does not know the name of the saved file, so it takes the single entry of the new
    // folder. A second file or none at all stops it before files[0] is used.
    ASSERT_EQ(files.size(), 1);
    QFile file(home.path() + "/Desktop/" + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(),
              "CDEFAULT\nCEPO 23\nCEOUTPUT 1\nCEI 00:00:01.00\nCWS 35\nCWSS 1490.0\nCERECORD 1\n"
              "CWPON[0] 1\nCWPBB[0] 1, 0.5\nCWPBL[0] 0.5\nCWPBS[0] 1.0\nCWPBN[0] 30\n"
              "CWPP[0] 1\nCWPTBP[0] 0.1\nCWPRT[0] 0\nCBTON[0] 0\n"
              "CBI[0] 01:00:00.00, 1024 , 0, 1\nCED[0] 11111111110111100000000000000000\n"
              "CWPON[1] 1\nCWPBB[1] 1, 0.5\nCWPBL[1] 0.5\nCWPBS[1] 1.0\nCWPBN[1] 30\n"
              "CWPP[1] 1\nCWPTBP[1] 0.1\nCWPRT[1] 0\nCBTON[1] 1\nCBTBB[1] 7\nCBTTBP[1] 0.01\n"
              "CBI[1] 01:00:00.00, 1024 , 0, 2\nCED[1] 11111111111111100000000000000000\n"
              "CSAVE\nSTART");
}

TEST_F(Tabs, MissingDescriptionsCostOnlyTheirTooltips) {
    // Every entry the tab reads except CWPBB, and CBI without its "desc" list.
    std::string json = "{";
    for (const char* name : {"CWPON", "CWPBL", "CWPBS", "CWPBN", "CWPP", "CWPTBP", "CBTON", "CBTBB",
                             "CBTTBP", "CWPRT", "CED"}) {
        json += std::string("\"") + name + "\": {\"desc\": [\"" + name + " line 1\", \"line 2\"]},";
    }
    json += "\"CBI\": {\"text\": \"no desc\"}}";
    // The folder must be in place before the tab is added, because the tab takes its descriptions
    // while it is being created.
    const WorkingFolder folder(json);

    testing::internal::CaptureStdout();
    const SubsystemVM* t = add("2");
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(t->cwpbnSpinBox->toolTip(), "CWPBN line 1\nline 2");
    EXPECT_EQ(t->cedGroupBox->toolTip(), "CED line 1\nline 2");
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             t->cwpbbComboBox, t->cwpbbDoubleSpinBox, t->cbiEnabledCheckBox, t->cbiBurstIdSpinBox,
             t->cbiNumEnsSpinBox}) {
        EXPECT_EQ(w->toolTip(), "") << w->objectName().toStdString();
    }
    EXPECT_TRUE(t->beamAngleComboBox->toolTip().startsWith("Set the Beam angle.  Standard"));
    // Counts the messages that end in the given name. The line end in the search text keeps a
    // longer name with the same beginning from matching, and moving at past each hit lets the loop
    // finish.
    const auto lines_naming = [&](const std::string& name) {
        int n = 0;
        std::size_t at = 0;
        while ((at = out.find("for " + name + "\n", at)) != std::string::npos) ++n, ++at;
        return n;
    };
    EXPECT_EQ(lines_naming("CWPBB"), 1) << out;
    // One message is expected for the entry, although several widgets take their tooltip from it.
    EXPECT_EQ(lines_naming("CBI"), 1) << out;
    EXPECT_EQ(t->powerLabel->text(), tab(0)->powerLabel->text());
    EXPECT_GT(results_of(*p, t).power_wh, 0.0);
}

TEST_F(Tabs, SwitchesEnableTheirInputs) {
    SubsystemVM* t = add("2");
    const std::pair<QCheckBox*, std::vector<QWidget*>> switches[] = {
        {t->cwponCheckBox,
         {t->cwpblDoubleSpinBox, t->cwpbsDoubleSpinBox, t->cwpbnSpinBox, t->cwpbbDoubleSpinBox,
          t->cwpbbComboBox, t->cwppSpinBox, t->cwptbpDoubleSpinBox}},
        {t->cbtonCheckBox, {t->cbtbbComboBox, t->cbttbpDoubleSpinBox}},
        {t->cbiEnabledCheckBox,
         {t->cbiBurstIntervalDoubleSpinBox, t->cbiNumEnsSpinBox, t->cbiInterleaveSpinBox,
          t->cbiBurstIdSpinBox}},
    };
    for (const auto& [box, inputs] : switches) {
        // Starting with off and ending with off makes both directions happen whatever the box
        // showed before: the water profile starts on, the other two start off.
        for (const bool on : {false, true, false}) {
            box->setChecked(on);
            for (const QWidget* w : inputs) {
                EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString() << " " << on;
            }
        }
    }
    // Each switch alone recalculates: the command file follows it at once.
    const std::pair<QCheckBox*, QString> lines[] = {
        {t->cwponCheckBox, "CWPON[0] 1"},
        {t->cbtonCheckBox, "CBTON[0] 1"},
        {t->cbiEnabledCheckBox, "CBI[0] 01:00:00.00, 1024 , 0, 1"},
    };
    // The loop above left the three switches off. Turning one off again removes the exact line in
    // two ways: CWPON and CBTON change their value to 0, while the CBI line disappears.
    for (const auto& [box, line] : lines) {
        box->setChecked(true);
        EXPECT_TRUE(command_lines().contains(line)) << line.toStdString();
        box->setChecked(false);
        EXPECT_FALSE(command_lines().contains(line)) << line.toStdString();
    }
}

TEST_F(Tabs, DescriptionsAndFixedTooltipsGoToTheirWidgets) {
    const char* const names[] = {"CWPON", "CWPBL", "CWPBS",  "CWPBN", "CWPBB", "CWPP", "CWPTBP",
                                 "CBTON", "CBTBB", "CBTTBP", "CWPRT", "CBI",   "CED"};
    std::string json = "{";
    // Each entry gets a text made from its own name, so a widget connected to the wrong entry
    // shows the wrong name and fails. The comma goes before each entry but the first, which is
    // recognised by json still holding just the opening brace.
    for (const char* name : names) {
        json += std::string(json.size() > 1 ? "," : "") + "\"" + name + "\": {\"desc\": [\"" +
                name + " text\"]}";
    }
    const WorkingFolder folder(json + "}");
    testing::internal::CaptureStdout();
    const SubsystemVM* t = add("2");
    testing::internal::GetCapturedStdout();

    const std::pair<const QWidget*, const char*> described[] = {
        {t->cwponCheckBox, "CWPON"},
        {t->cwpblDoubleSpinBox, "CWPBL"},
        {t->cwpbsDoubleSpinBox, "CWPBS"},
        {t->cwpbnSpinBox, "CWPBN"},
        {t->cwpbbDoubleSpinBox, "CWPBB"},
        {t->cwpbbComboBox, "CWPBB"},
        {t->cwppSpinBox, "CWPP"},
        {t->cwptbpDoubleSpinBox, "CWPTBP"},
        {t->cbtonCheckBox, "CBTON"},
        {t->cbtbbComboBox, "CBTBB"},
        {t->cbttbpDoubleSpinBox, "CBTTBP"},
        {t->rangeTrackingComboBox, "CWPRT"},
        {t->cwprtRangeFractionSpinBox, "CWPRT"},
        {t->cwprtMinBinSpinBox, "CWPRT"},
        {t->cwprtMaxBinSpinBox, "CWPRT"},
        {t->cbiEnabledCheckBox, "CBI"},
        {t->cbiBurstIntervalDoubleSpinBox, "CBI"},
        {t->cbiInterleaveSpinBox, "CBI"},
        {t->cbiNumEnsSpinBox, "CBI"},
        {t->cbiBurstIdSpinBox, "CBI"},
        {t->cedGroupBox, "CED"},
    };
    for (const auto& [widget, name] : described) {
        EXPECT_EQ(widget->toolTip(), QString(name) + " text") << widget->objectName().toStdString();
    }

    // The fixed texts keep their two blanks after some full stops.
    const std::pair<const QWidget*, const char*> fixed[] = {
        {t->beamDiaComboBox,
         "Set the Beam diameter.\n2 inches are the smaller beams and 3 inches are the larger "
         "beams."},
        {t->beamAngleComboBox,
         "Set the Beam angle.  Standard beam angle is 20 degrees.  A vertical beam is 0 degrees."},
        {t->predictionGroupBox, "Prediction results for the subsystem configuration."},
        {t->statusGroupBox, "Status of the configuration based off the settings."},
        {t->errorGroupBox, "Any errors based off the configuration."},
        {t->numBeamsGroupBox,
         "Number of beams for the subsystem configuration.\nVertical beam configuration will be 1 "
         "beam."},
        {t->recommendSettingGroupBox,
         "Select a recommend settings for your deployment.\nThis will load a default setup to "
         "begin the configuration."},
        {t->cloneButton,
         "Clone this configuration.  A copy of this configuration will be added with the same "
         "settings."},
    };
    for (const auto& [widget, tip] : fixed) {
        EXPECT_EQ(widget->toolTip(), tip) << widget->objectName().toStdString();
    }
}

// Run by test_tabs_without_descriptions from a folder that holds no descriptions file: the
// panel and the tab then set no tooltip at all, the fixed texts included. Only the accuracy
// lines, which the predictions write, and the battery bar's derating remain.
TEST_F(Tabs, WithoutTheDescriptionsFileNoTooltipIsSet) {
    testing::internal::CaptureStdout();
    const bool found = get_json().has_value();
    const SubsystemVM* t = add("2");
    // The capture has to end before the skip below, which returns from the test. A capture left
    // open would still be active when another test starts its own.
    testing::internal::GetCapturedStdout();
    if (found) GTEST_SKIP() << "the descriptions file is reachable from here";

    // The battery bar says how the answers count a pack.
    const std::set<const QWidget*> from_predictions = {t->velAccGroupBox, t->maxVelLabel,
                                                       t->stdLabel, p->batteryProgressBar};
    // The form's widgets are the named ones; Qt's own (the tabs' close buttons) keep theirs.
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && from_predictions.count(w) == 0) {
            EXPECT_EQ(w->toolTip().toStdString(), "") << w->objectName().toStdString();
        }
    }
}
