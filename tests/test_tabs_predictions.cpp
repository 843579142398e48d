/*
 * Drives the real panel and tab widgets through a table of deployments and compares the result
 * labels with figures worked out by calling the calculators directly. Each row goes two ways:
 * apply() writes it into the widgets, and expected_params() builds from the same row and constants
 * the parameter set each calculator should receive. The test then formats the calculators' results
 * as the labels do and compares the texts. The calculators' own arithmetic is not judged here,
 * only what they are fed and how it is shown. A last step changes the speed of sound alone.
 */
#include <gtest/gtest.h>

#include <QTextBrowser>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "ADCP/Subsystem.h"
#include "test_tabs_fixture.h"

using namespace kelpra;

namespace {

using P = PredictionParams;

// One deployment: the panel's settings and the second of two tabs of code "3". Every member
// is away from the defaults file's value, so a parameter the tab drops or swaps shows.
struct Row {
    const char* what;
    const char* format = "CVB";
    const char* transform = "Beam";
    int output_off = -1;        // data output box left unticked (index in CED order), or -1
    int output_off_2 = -1;      // a second one, or -1
    int angle_index = 0;        // "20", "0", "30"
    double angle = 20;          // degrees the tab must pass
    int diameter_index = 0;     // "3 inch", "2 inch", "1.35 inch", "1.25 inch"
    // Not always the label times 0.0254: "3 inch" goes with 0.075 and "2 inch" with 0.05, while
    // the two decimal sizes are converted exactly in their rows.
    double diameter_m = 0.075;  // metres the tab must pass
    int beams = 4;
    bool cwpon = true;
    int cwpbb_index = 0;  // "Broadband", "Narrowband", "Pulse-Coherent"
    // The code handed on differs from the list index: index 0 gives 1, index 1 gives 0 and index 2
    // gives 4. Passing the index by mistake would therefore show.
    int cwpbb_code = 1;
    bool cbton = false;
    int cbtbb_index = 0;  // "Broadband", "Narrowband"
    int cbtbb_code = 1;
    bool burst = false;
    int battery_index = 0;  // alkaline, lithium
    double battery_wh = 440;
};

// The panel's deployment and water settings of every row.
constexpr int kDays = 7;
constexpr double kCei = 2.5;
constexpr int kSalinity = 20;
constexpr int kTemperature = 25;
constexpr double kSpeedOfSound = 1530;
// The tab's water-profile and burst settings of every row.
constexpr double kBlank = 1.5, kBinSize = 2.0, kLag = 0.75, kTimeBetweenPings = 0.25;
constexpr int kBins = 40, kPings = 3;
constexpr double kBurstInterval = 1800;
constexpr int kEnsemblesPerBurst = 256;

// Writes every setting a row covers, also those at their default, because the rows reuse one tab
// and a value skipped here would carry over from the row before.
void apply(const Row& r, PredictorVM* p, SubsystemVM* t) {
    p->deploymentDurationSpinBox->setValue(kDays);
    p->ceiDoubleSpinBox->setValue(kCei);
    p->cwsSpinBox->setValue(kSalinity);
    p->cwtSpinBox->setValue(kTemperature);
    p->speedOfSoundSpinBox->setValue(kSpeedOfSound);
    p->dataFormatComboBox->setCurrentText(r.format);
    p->coordinateTransformComboBox->setCurrentText(r.transform);
    p->batteryTypeComboBox->setCurrentIndex(r.battery_index);

    t->cwponCheckBox->setChecked(r.cwpon);
    t->cwpblDoubleSpinBox->setValue(kBlank);
    t->cwpbsDoubleSpinBox->setValue(kBinSize);
    t->cwpbnSpinBox->setValue(kBins);
    t->cwpbbComboBox->setCurrentIndex(r.cwpbb_index);
    t->cwpbbDoubleSpinBox->setValue(kLag);
    t->cwppSpinBox->setValue(kPings);
    t->cwptbpDoubleSpinBox->setValue(kTimeBetweenPings);
    t->cbtonCheckBox->setChecked(r.cbton);
    t->cbtbbComboBox->setCurrentIndex(r.cbtbb_index);
    t->cbiBurstIntervalDoubleSpinBox->setValue(kBurstInterval);
    t->cbiNumEnsSpinBox->setValue(kEnsemblesPerBurst);
    // The interval and ensemble count above are filled in for every row, so with burst off the tab
    // still holds them although expected_params() leaves them out.
    t->cbiEnabledCheckBox->setChecked(r.burst);
    t->numBeamsSpinBox->setValue(r.beams);
    t->beamAngleComboBox->setCurrentIndex(r.angle_index);
    t->beamDiaComboBox->setCurrentIndex(r.diameter_index);
    // The order must match the flags array in expected_params(), since a row names a box by its
    // index alone. Index 3 is the amplitude box here and IsE0000004 there.
    const QList<QCheckBox*> outputs = {t->cedBeamVelCheckBox,       t->cedInstrVelCheckBox,
                                       t->cedEarthVelCheckBox,      t->cedAmpCheckBox,
                                       t->cedCorrCheckBox,          t->cedBeamGoodPingCheckBox,
                                       t->cedEarthGoodPingCheckBox, t->cedEnsCheckBox,
                                       t->cedAncCheckBox,           t->cedBtCheckBox,
                                       t->cedNmeaCheckBox,          t->cedWpEngCheckBox,
                                       t->cedBtEngCheckBox,         t->cedSysSettingCheckBox,
                                       t->cedRangeTrackingCheckBox};
    for (int i = 0; i < outputs.size(); ++i) {
        // An index of -1 equals no i, so a row that leaves both members alone ticks all the boxes.
        outputs[i]->setChecked(i != r.output_off && i != r.output_off_2);
    }
}

// What the tab hands each calculator: only these members, the rest from the defaults file.
struct Expected {
    P power, batteries, range, max_velocity, accuracy, ensemble, storage;
};

// Builds the sets from one another: ensemble grows into storage, and range grows into power and
// shrinks into accuracy. A member left empty marks an input the tab does not hand to that
// calculator.
Expected expected_params(const Row& r) {
    const double share_days = kDays / 2.0;  // two tabs share the deployment
    // Must be the code of the tab under test, the second one; the other tab counts only through
    // the shared deployment.
    const double frequency = ss_frequency("3");

    P ensemble;
    ensemble.Beams = r.beams;
    ensemble.CWPBN = kBins;
    ensemble.CEOUTPUT = r.format;
    std::optional<bool> P::*const flags[] = {
        &P::IsE0000001, &P::IsE0000002, &P::IsE0000003, &P::IsE0000004, &P::IsE0000005,
        &P::IsE0000006, &P::IsE0000007, &P::IsE0000008, &P::IsE0000009, &P::IsE0000010,
        &P::IsE0000011, &P::IsE0000012, &P::IsE0000013, &P::IsE0000014, &P::IsE0000015};
    // The second row switches off 0 and 14, so IsE0000001 and IsE0000015 become false and the
    // other thirteen true. None stays empty, so no flag is left to the defaults.
    for (int i = 0; i < 15; ++i) ensemble.*flags[i] = i != r.output_off && i != r.output_off_2;

    P range;
    range.Beams = r.beams;
    range.BeamAngle = r.angle;
    range.SystemFrequency = frequency;
    range.CWPON = r.cwpon;
    range.CWPBL = kBlank;
    range.CWPBS = kBinSize;
    range.CWPBN = kBins;
    range.CWPBB = r.cwpbb_code;
    range.CWPBB_LagLength = kLag;
    range.CWPP = kPings;
    range.CWPTBP = kTimeBetweenPings;
    range.CBTON = r.cbton;
    range.BeamDiameter = r.diameter_m;
    range.Salinity = kSalinity;
    range.Temperature = kTemperature;
    range.SpeedOfSound = kSpeedOfSound;

    Expected e;
    e.range = range;
    // Power needs all of the range's inputs, and adds the deployment, the ensemble interval, the
    // bottom track code and, in burst rows only, the burst members.
    e.power = range;
    e.power.DeploymentDuration = share_days;
    e.power.CEI = kCei;
    e.power.CBTBB = r.cbtbb_code;
    if (r.burst) {
        e.power.CBI = true;
        e.power.CBI_BurstInterval = kBurstInterval;
        e.power.CBI_NumEns = kEnsemblesPerBurst;
    }
    e.batteries.DeploymentDuration = share_days;
    // Uses the finished e.power, so this has to come after the burst members are set; the battery
    // count depends on the power figure.
    e.batteries.PowerUsage = r.burst ? calculate_burst_power(e.power) : calculate_power(e.power);
    e.batteries.BatteryCapacity = r.battery_wh;

    e.max_velocity.BeamAngle = r.angle;
    e.max_velocity.SystemFrequency = frequency;
    e.max_velocity.CWPBS = kBinSize;
    e.max_velocity.CWPBB = r.cwpbb_code;
    e.max_velocity.CWPBB_LagLength = kLag;

    P accuracy = range;  // the range's inputs without diameter and water properties
    accuracy.BeamDiameter.reset();
    accuracy.Salinity.reset();
    accuracy.Temperature.reset();
    accuracy.SpeedOfSound.reset();
    e.accuracy = accuracy;

    e.ensemble = ensemble;
    e.storage = ensemble;
    e.storage.DeploymentDuration = share_days;
    e.storage.BeamAngle = r.angle;
    e.storage.CEI = kCei;
    // Storage gets no CBI flag, unlike power; the test itself picks the burst or the plain storage
    // function.
    if (r.burst) {
        e.storage.CBI_BurstInterval = kBurstInterval;
        e.storage.CBI_NumEns = kEnsemblesPerBurst;
    }
    return e;
}

// The unit brings its own leading blank, so the result matches the whole label text.
QString text(double value, int decimals, const char* unit) {
    return QString::fromStdString(number_text(value, decimals) + unit);
}

}  // namespace

// Each result label must show the calculator's figure for exactly the inputs that calculator
// is given: the panel's water, format and battery settings, the tab's own settings, the beam
// diameter in metres and the tab's share of the deployment.
TEST_F(Tabs, EachCalculatorGetsItsOwnInputs) {
    // Members a row doesn't name keep the defaults of Row, so the first row is the plain case. The
    // decimal diameters become metres at 0.0254 per inch: 1.35 gives 0.03429 and 1.25 gives
    // 0.03175.
    const Row rows[] = {
        {.what = "CVB, 3 inch, all outputs"},
        {.what = "PD0 beam, beam angle 30, two outputs off",
         .format = "PD0",
         .output_off = 0,
         .output_off_2 = 14,
         .angle_index = 2,
         .angle = 30,
         .battery_index = 1,
         .battery_wh = 2100},
        {.what = "PD0 earth, vertical beam, 2 inch, narrowband",
         .format = "PD0",
         .transform = "Earth",
         .angle_index = 1,
         .angle = 0,
         .diameter_index = 1,
         .diameter_m = 0.05,
         .beams = 1,
         .cwpbb_index = 1,
         .cwpbb_code = 0},
        {.what = "CVB, 1.35 inch, bottom track narrowband, burst",
         .output_off = 3,
         .output_off_2 = 11,
         .diameter_index = 2,
         .diameter_m = 1.35 * 0.0254,
         .beams = 3,
         .cwpbb_index = 2,
         .cwpbb_code = 4,
         .cbton = true,
         .cbtbb_index = 1,
         .cbtbb_code = 0,
         .burst = true},
        {.what = "PD0 ship, 1.25 inch, no water profile, bottom track broadband",
         .format = "PD0",
         .transform = "Ship",
         .diameter_index = 3,
         .diameter_m = 1.25 * 0.0254,
         .cwpon = false,
         .cbton = true},
        {.what = "PD0 instrument, burst, lithium",
         .format = "PD0",
         .transform = "Instrument",
         .output_off = 7,
         .burst = true,
         .battery_index = 1,
         .battery_wh = 2100},
    };
    // Added only to halve the deployment; without it the tab under test would get 7 days instead
    // of 3.5.
    add("2");
    SubsystemVM* t = add("3");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The labels are read right after this without running the event loop, so the tab has to
        // recalculate while the widgets are being set.
        apply(r, p, t);
        const Expected e = expected_params(r);

        const double power = e.batteries.PowerUsage.value();
        // One call supplies three labels: water profile range, bottom track range and first bin
        // position.
        const PredictedRange range = calculate_predicted_range(e.range);
        const double data = r.burst ? calculate_burst_storage_amount(e.storage)
                                    : calculate_storage_amount(e.storage);
        EXPECT_EQ(t->powerLabel->text(), text(power, 2, " watt*hr"));
        EXPECT_EQ(t->numBatteriesLabel->text(),
                  text(calculate_number_batteries(e.batteries), 3, " batteries"));
        EXPECT_EQ(t->wpRangeLabel->text(), text(range.water_profile_m, 2, " m"));
        EXPECT_EQ(t->btRangeLabel->text(), text(range.bottom_track_m, 2, " m"));
        EXPECT_EQ(t->firstBinPosLabel->text(), text(range.first_bin_m, 2, " m"));
        EXPECT_EQ(t->maxVelLabel->text(), text(calculate_max_velocity(e.max_velocity), 3, " m/s"));
        EXPECT_EQ(t->stdLabel->text(), text(calculate_std(e.accuracy), 3, " m/s"));
        EXPECT_EQ(t->dataUsageLabel->text(), QString::fromStdString(bytes_2_human_readable(data)));
        const std::string ensemble =
            "-Ensemble Size: " + bytes_2_human_readable(calculate_ensemble_size(e.ensemble));
        // The browser holds other text too, so only the presence of the line is checked, here and
        // for the format below.
        EXPECT_TRUE(t->pingingTextBrowser->toPlainText().contains(QString::fromStdString(ensemble)))
            << ensemble;
        // Converting to std::string compares the characters; two const char* would compare
        // addresses. Only PD0 names the transform, as in "-Data in PD0 Ship format."
        const QString format = r.format == std::string("CVB")
                                   ? QString("-Data in CVB format.")
                                   : QString("-Data in PD0 %1 format.").arg(r.transform);
        EXPECT_TRUE(t->pingingTextBrowser->toPlainText().contains(format)) << format.toStdString();
    }

    // The velocity and accuracy models keep the defaults file's speed of sound; the range
    // model takes the panel's.
    apply(rows[0], p, t);
    const QString max_velocity = t->maxVelLabel->text();
    const QString accuracy = t->stdLabel->text();
    const QString water_profile = t->wpRangeLabel->text();
    // Only this box changes, from 1530 to 1400, so a label that moves does so because of the speed
    // of sound.
    p->speedOfSoundSpinBox->setValue(1400);
    EXPECT_EQ(t->maxVelLabel->text(), max_velocity);
    EXPECT_EQ(t->stdLabel->text(), accuracy);
    // Shows that the new speed did reach the tab; without it the two equalities above would also
    // hold if nothing had been recalculated.
    EXPECT_NE(t->wpRangeLabel->text(), water_profile);
}
