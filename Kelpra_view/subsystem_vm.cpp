#include "subsystem_vm.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <iostream>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "ADCP/ProfileGeometry.h"
#include "ADCP/Subsystem.h"
#include "ADCP/Tradeoffs.h"
#include "AdcpJson.h"
#include "InputGuard.h"
#include "RecommendedSetup.h"
#include "ViewText.h"
#include "predictor_vm.h"

namespace {

// The deployment-wide settings a tab reads from the panel. Without a panel they are the
// panel form's initial values and no tab is counted.
struct PanelSettings {
    int tab_count = 0;
    int duration_days = 1;
    double cei_s = 1.0;
    int salinity_ppt = 35;
    int temperature_c = 10;
    double speed_of_sound = 1490.0;  // m/s
    double battery_capacity_wh = 440.0;
    QString data_format = "CVB";
    QString transform = "Beam";
    bool recording = true;
};

PanelSettings panel_settings(const PredictorVM* panel) {
    PanelSettings s;
    if (!panel) return s;
    s.tab_count = panel->tabSubsystem->count();
    s.duration_days = panel->deploymentDurationSpinBox->value();
    s.cei_s = panel->ceiDoubleSpinBox->value();
    s.salinity_ppt = panel->cwsSpinBox->value();
    s.temperature_c = panel->cwtSpinBox->value();
    s.speed_of_sound = panel->speedOfSoundSpinBox->value();
    s.battery_capacity_wh = panel->batteryTypeComboBox->currentData().toDouble();
    s.data_format = panel->dataFormatComboBox->currentText();
    s.transform = panel->coordinateTransformComboBox->currentText();
    s.recording = panel->cerecordCheckBox->isChecked();
    return s;
}

bool is_on(int state) { return state == Qt::Checked; }

int check_state(const QCheckBox* box) { return box->isChecked() ? Qt::Checked : Qt::Unchecked; }

void set_enabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

void show_tooltip(QWidget* widget, const QString& text) {
    if (widget->toolTip() != text) widget->setToolTip(text);
}

// Only the members named, copied from `all`: each calculator gets exactly its own inputs and
// takes the defaults file's values for the rest.
template <auto... Members>
PredictionParams pick(const PredictionParams& all, PredictionParams p = {}) {
    ((p.*Members = all.*Members), ...);
    return p;
}

using P = PredictionParams;

// The inputs each calculator is given; the gaps are deliberate (the accuracy and velocity
// models work with the file's water properties, the range model with its bottom-track mode).
P power_params(const P& all) {
    return pick<&P::DeploymentDuration, &P::Beams, &P::BeamAngle, &P::CEI, &P::SystemFrequency,
                &P::CWPON, &P::CWPBL, &P::CWPBS, &P::CWPBN, &P::CWPBB, &P::CWPBB_LagLength,
                &P::CWPP, &P::CWPTBP, &P::CBTON, &P::CBTBB, &P::BeamDiameter, &P::Salinity,
                &P::Temperature, &P::SpeedOfSound>(all);
}

P burst_power_params(const P& all) {
    return pick<&P::CBI, &P::CBI_BurstInterval, &P::CBI_NumEns>(all, power_params(all));
}

P batteries_params(const P& all) {
    return pick<&P::DeploymentDuration, &P::PowerUsage, &P::BatteryCapacity>(all);
}

P range_params(const P& all) {
    return pick<&P::Beams, &P::BeamAngle, &P::SystemFrequency, &P::CWPON, &P::CWPBL, &P::CWPBS,
                &P::CWPBN, &P::CWPBB, &P::CWPBB_LagLength, &P::CWPP, &P::CWPTBP, &P::CBTON,
                &P::BeamDiameter, &P::Salinity, &P::Temperature, &P::SpeedOfSound>(all);
}

P max_velocity_params(const P& all) {
    return pick<&P::BeamAngle, &P::SystemFrequency, &P::CWPBS, &P::CWPBB, &P::CWPBB_LagLength>(all);
}

P std_params(const P& all) {
    return pick<&P::Beams, &P::BeamAngle, &P::SystemFrequency, &P::CWPON, &P::CWPBL, &P::CWPBS,
                &P::CWPBN, &P::CWPBB, &P::CWPBB_LagLength, &P::CWPP, &P::CWPTBP, &P::CBTON>(all);
}

P ensemble_size_params(const P& all) {
    return pick<&P::Beams, &P::CWPBN, &P::CEOUTPUT, &P::IsE0000001, &P::IsE0000002, &P::IsE0000003,
                &P::IsE0000004, &P::IsE0000005, &P::IsE0000006, &P::IsE0000007, &P::IsE0000008,
                &P::IsE0000009, &P::IsE0000010, &P::IsE0000011, &P::IsE0000012, &P::IsE0000013,
                &P::IsE0000014, &P::IsE0000015>(all);
}

P storage_params(const P& all) {
    return pick<&P::DeploymentDuration, &P::BeamAngle, &P::CEI>(all, ensemble_size_params(all));
}

P burst_storage_params(const P& all) {
    return pick<&P::CBI_BurstInterval, &P::CBI_NumEns>(all, storage_params(all));
}

// The output flags in the order of the data output boxes.
constexpr std::optional<bool> P::*kOutputFlags[15] = {
    &P::IsE0000001, &P::IsE0000002, &P::IsE0000003, &P::IsE0000004, &P::IsE0000005,
    &P::IsE0000006, &P::IsE0000007, &P::IsE0000008, &P::IsE0000009, &P::IsE0000010,
    &P::IsE0000011, &P::IsE0000012, &P::IsE0000013, &P::IsE0000014, &P::IsE0000015};

// The closing lines of a tab's summary: recording, data format, ensemble size and water.
std::string deployment_lines(const PanelSettings& panel, double ens_size_bytes) {
    std::string lines = panel.recording ? "-Recording to the internal SD card.\n"
                                        : "-Data is NOT recorded internally.\n";
    if (panel.data_format == "CVB") {
        lines += "-Data in CVB format.\n";
    } else {
        for (const char* transform : {"Beam", "Instrument", "Earth", "Ship"}) {
            if (panel.transform == transform) {
                lines += std::string("-Data in PD0 ") + transform + " format.\n";
            }
        }
    }
    lines += "-Ensemble Size: " + bytes_2_human_readable(ens_size_bytes) + "\n";
    lines += panel.salinity_ppt == 0 ? "-Salinity set for FRESH water.\n"
                                     : "-Salinity set for SALT water.\n";
    return lines;
}

std::string on_off(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

std::string int_text(const QSpinBox* box) { return std::to_string(box->value()); }

std::string real_text(const QDoubleSpinBox* box) { return number_text(box->value()); }

}  // namespace

SubsystemVM::SubsystemVM(QTabWidget* parent, PredictorVM* predictor, const std::string& ss_code,
                         const SubsystemVM* clone_source)
    : QWidget(parent), ss_code(ss_code), parent_(parent), predictor(predictor) {
    setupUi(this);
    freq = ss_frequency(ss_code);

    connect(presetButton, &QPushButton::clicked, this, [this] { set_preset(); });
    connect(cloneButton, &QPushButton::clicked, this, [this] { clone_me(); });
    // The trade-off plots are computed only while they are open.
    tradeoffView->setVisible(tradeoffGroupBox->isChecked());
    connect(tradeoffGroupBox, &QGroupBox::toggled, tradeoffView, &QWidget::setVisible);
    // The ADCP depth starts no recalculation; the diagram follows it on its own.
    if (predictor) {
        connect(predictor->ctdSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this] { show_profile(); });
    }

    init_list();
    set_tooltips();
    guard_inputs(this);

    connect(cwponCheckBox, &QCheckBox::stateChanged, this, &SubsystemVM::cwpon_enable_disable);
    connect(cbtonCheckBox, &QCheckBox::stateChanged, this, &SubsystemVM::cbton_enable_disable);
    connect(cbiEnabledCheckBox, &QCheckBox::stateChanged, this, &SubsystemVM::cbi_enable_disable);
    connect(rangeTrackingComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SubsystemVM::cwprt_enable_disable);

    if (clone_source) {
        clone_config(clone_source);
    } else {
        set_default_config();
    }

    // Connected only now, so that setting up the tab renumbers nothing.
    connect_change_handlers();

    calculate();
}

void SubsystemVM::connect_change_handlers() {
    for (QCheckBox* box : ced_boxes()) {
        connect(box, &QCheckBox::stateChanged, this, &SubsystemVM::stateChanged);
    }
    for (QDoubleSpinBox* box :
         {cwpblDoubleSpinBox, cwpbsDoubleSpinBox, cwpbbDoubleSpinBox, cwptbpDoubleSpinBox,
          cbttbpDoubleSpinBox, cbiBurstIntervalDoubleSpinBox, cwprtRangeFractionSpinBox}) {
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &SubsystemVM::valueChanged);
    }
    for (QSpinBox* box : {cwpbnSpinBox, cwppSpinBox, cbiNumEnsSpinBox, cbiInterleaveSpinBox,
                          numBeamsSpinBox, cwprtMinBinSpinBox, cwprtMaxBinSpinBox}) {
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this](int value) { valueChanged(value); });
    }
    for (QComboBox* list : {cwpbbComboBox, cbtbbComboBox}) {
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this](int index) { valueChanged(index); });
    }
    for (QComboBox* list : {beamDiaComboBox, beamAngleComboBox}) {
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SubsystemVM::stateChanged);
    }
}

std::array<QCheckBox*, 15> SubsystemVM::ced_boxes() const {
    return {cedBeamVelCheckBox, cedInstrVelCheckBox,     cedEarthVelCheckBox,      cedAmpCheckBox,
            cedCorrCheckBox,    cedBeamGoodPingCheckBox, cedEarthGoodPingCheckBox, cedEnsCheckBox,
            cedAncCheckBox,     cedBtCheckBox,           cedNmeaCheckBox,          cedWpEngCheckBox,
            cedBtEngCheckBox,   cedSysSettingCheckBox,   cedRangeTrackingCheckBox};
}

std::array<QCheckBox*, 4> SubsystemVM::cvb_only_boxes() const {
    return {cedWpEngCheckBox, cedBtEngCheckBox, cedSysSettingCheckBox, cedRangeTrackingCheckBox};
}

void SubsystemVM::init_list() {
    cwpbbComboBox->addItem(tr("Broadband"), BROADBAND);
    cwpbbComboBox->addItem(tr("Narrowband"), NARROWBAND);
    cwpbbComboBox->addItem(tr("Pulse-Coherent"), NONCODED_BROADBAND_PULSE_TO_PULSE);

    cbtbbComboBox->addItem(tr("Broadband"), 1);
    cbtbbComboBox->addItem(tr("Narrowband"), 0);

    beamAngleComboBox->addItem("20", 20);
    beamAngleComboBox->addItem("0", 0);
    beamAngleComboBox->addItem("30", 30);

    for (const RecommendedSetup& setup : kRecommendedSetups) {
        recommendCfgComboBox->addItem(tr(setup.text), setup.name);
    }

    rangeTrackingComboBox->addItem(tr("Disable"), 0);
    rangeTrackingComboBox->addItem(tr("Bin"), 1);
    rangeTrackingComboBox->addItem(tr("Pressure"), 2);

    beamDiaComboBox->addItem(tr("3 inch"), 3.0);
    beamDiaComboBox->addItem(tr("2 inch"), 2.0);
    beamDiaComboBox->addItem(tr("1.35 inch"), 1.35);
    beamDiaComboBox->addItem(tr("1.25 inch"), 1.25);

    for (QComboBox* list : {cwpbbComboBox, cbtbbComboBox, beamAngleComboBox, recommendCfgComboBox,
                            rangeTrackingComboBox, beamDiaComboBox}) {
        list->setCurrentIndex(0);
    }
    set_enabled({cwprtRangeFractionSpinBox, cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, false);
}

void SubsystemVM::set_tooltips() {
    const auto json = get_json();
    if (!json) return;

    const std::pair<const char*, std::vector<QWidget*>> described[] = {
        {"CWPON", {cwponCheckBox}},
        {"CWPBL", {cwpblDoubleSpinBox}},
        {"CWPBS", {cwpbsDoubleSpinBox}},
        {"CWPBN", {cwpbnSpinBox}},
        {"CWPBB", {cwpbbDoubleSpinBox, cwpbbComboBox}},
        {"CWPP", {cwppSpinBox}},
        {"CWPTBP", {cwptbpDoubleSpinBox}},
        {"CBTON", {cbtonCheckBox}},
        {"CBTBB", {cbtbbComboBox}},
        {"CBTTBP", {cbttbpDoubleSpinBox}},
        {"CWPRT",
         {rangeTrackingComboBox, cwprtRangeFractionSpinBox, cwprtMinBinSpinBox,
          cwprtMaxBinSpinBox}},
        {"CBI",
         {cbiEnabledCheckBox, cbiBurstIntervalDoubleSpinBox, cbiInterleaveSpinBox, cbiNumEnsSpinBox,
          cbiBurstIdSpinBox}},
        {"CED", {cedGroupBox}},
    };
    // A missing entry costs its widgets their tooltip; the reader names it on standard output.
    for (const auto& [name, widgets] : described) {
        const auto tip = json->tooltip(name, std::cout);
        if (!tip) continue;
        for (QWidget* w : widgets) w->setToolTip(qs(*tip));
    }

    beamDiaComboBox->setToolTip(
        tr("Set the Beam diameter.\n2 inches are the smaller beams and 3 inches are the larger "
           "beams."));
    beamAngleComboBox->setToolTip(
        tr("Set the Beam angle.  Standard beam angle is 20 degrees.  A vertical beam is 0 "
           "degrees."));
    predictionGroupBox->setToolTip(tr("Prediction results for the subsystem configuration."));
    statusGroupBox->setToolTip(tr("Status of the configuration based off the settings."));
    errorGroupBox->setToolTip(tr("Any errors based off the configuration."));
    numBeamsGroupBox->setToolTip(
        tr("Number of beams for the subsystem configuration.\nVertical beam configuration will "
           "be 1 beam."));
    recommendSettingGroupBox->setToolTip(
        tr("Select a recommend settings for your deployment.\nThis will load a default setup to "
           "begin the configuration."));
    cloneButton->setToolTip(
        tr("Clone this configuration.  A copy of this configuration will be added with the same "
           "settings."));
}

void SubsystemVM::follow_data_format() {
    const bool cvb = panel_settings(predictor).data_format == "CVB";
    for (QCheckBox* box : cvb_only_boxes()) box->setEnabled(cvb);
}

void SubsystemVM::set_default_config() {
    cwponCheckBox->setChecked(true);  // its signal runs the enable rule
    cbtonCheckBox->setChecked(false);
    cbton_enable_disable(Qt::Unchecked);
    cbiEnabledCheckBox->setChecked(false);
    cbi_enable_disable(Qt::Unchecked);

    for (QCheckBox* box : ced_boxes()) box->setChecked(true);
    follow_data_format();

    if (ss_code == "A" || ss_code == "B" || ss_code == "C" || ss_code == "D" || ss_code == "E") {
        numBeamsSpinBox->setValue(1);
        beamAngleComboBox->setCurrentIndex(1);  // "0": a vertical beam
    }
    if (ss_code == "2" || ss_code == "6" || ss_code == "A") {
        beamDiaComboBox->setCurrentIndex(1);  // "2 inch"
    }
}

void SubsystemVM::clone_config(const SubsystemVM* source) {
    cwponCheckBox->setChecked(source->cwponCheckBox->isChecked());
    cwpon_enable_disable(check_state(source->cwponCheckBox));
    cwpblDoubleSpinBox->setValue(source->cwpblDoubleSpinBox->value());
    cwpbnSpinBox->setValue(source->cwpbnSpinBox->value());
    cwpbsDoubleSpinBox->setValue(source->cwpbsDoubleSpinBox->value());
    cwpbbDoubleSpinBox->setValue(source->cwpbbDoubleSpinBox->value());
    cwpbbComboBox->setCurrentIndex(source->cwpbbComboBox->currentIndex());
    cwppSpinBox->setValue(source->cwppSpinBox->value());
    cwptbpDoubleSpinBox->setValue(source->cwptbpDoubleSpinBox->value());

    cbtonCheckBox->setChecked(source->cbtonCheckBox->isChecked());
    cbton_enable_disable(check_state(source->cbtonCheckBox));
    cbtbbComboBox->setCurrentIndex(source->cbtbbComboBox->currentIndex());
    cbttbpDoubleSpinBox->setValue(source->cbttbpDoubleSpinBox->value());

    rangeTrackingComboBox->setCurrentIndex(source->rangeTrackingComboBox->currentIndex());
    cwprt_enable_disable(source->rangeTrackingComboBox->currentIndex());
    cwprtRangeFractionSpinBox->setValue(source->cwprtRangeFractionSpinBox->value());
    cwprtMinBinSpinBox->setValue(source->cwprtMinBinSpinBox->value());
    cwprtMaxBinSpinBox->setValue(source->cwprtMaxBinSpinBox->value());

    cbiEnabledCheckBox->setChecked(source->cbiEnabledCheckBox->isChecked());
    cbi_enable_disable(check_state(source->cbiEnabledCheckBox));
    cbiBurstIntervalDoubleSpinBox->setValue(source->cbiBurstIntervalDoubleSpinBox->value());
    cbiNumEnsSpinBox->setValue(source->cbiNumEnsSpinBox->value());
    cbiInterleaveSpinBox->setValue(source->cbiInterleaveSpinBox->value());
    cbiBurstIdSpinBox->setValue(source->cbiBurstIdSpinBox->value());

    numBeamsSpinBox->setValue(source->numBeamsSpinBox->value());
    beamDiaComboBox->setCurrentIndex(source->beamDiaComboBox->currentIndex());
    beamAngleComboBox->setCurrentIndex(source->beamAngleComboBox->currentIndex());

    const auto from = source->ced_boxes();
    const auto to = ced_boxes();
    for (std::size_t i = 0; i < to.size(); ++i) to[i]->setChecked(from[i]->isChecked());
    follow_data_format();
}

void SubsystemVM::clone_me() {
    if (predictor) predictor->clone_subsystem(this);
}

void SubsystemVM::panel_calculate() {
    if (predictor) predictor->calculate();
}

void SubsystemVM::cwpon_enable_disable(int state) {
    set_enabled({cwpblDoubleSpinBox, cwpbsDoubleSpinBox, cwpbnSpinBox, cwpbbDoubleSpinBox,
                 cwpbbComboBox, cwppSpinBox, cwptbpDoubleSpinBox},
                is_on(state));
    panel_calculate();
}

void SubsystemVM::cbton_enable_disable(int state) {
    set_enabled({cbtbbComboBox, cbttbpDoubleSpinBox}, is_on(state));
    panel_calculate();
}

void SubsystemVM::cbi_enable_disable(int state) {
    set_enabled(
        {cbiBurstIntervalDoubleSpinBox, cbiNumEnsSpinBox, cbiInterleaveSpinBox, cbiBurstIdSpinBox},
        is_on(state));
    // Every tab pings the same way. Tabs whose switch flips run this handler in turn; the
    // chain ends because a switch set to its own state emits nothing.
    if (predictor) predictor->updateStandardorBurstPinging(is_on(state));
    panel_calculate();
}

void SubsystemVM::cwprt_enable_disable(int index) {
    switch (index) {
        case 1:  // "Bin"
            cwprtRangeFractionSpinBox->setEnabled(false);
            set_enabled({cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, true);
            // The box holds at most 99, so a longer profile tracks up to bin 99.
            if (cwprtMaxBinSpinBox->value() == 0) {
                cwprtMaxBinSpinBox->setValue(cwpbnSpinBox->value() - 1);
            }
            break;
        case 2:  // "Pressure"
            cwprtRangeFractionSpinBox->setEnabled(true);
            set_enabled({cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, false);
            break;
        default:
            set_enabled({cwprtRangeFractionSpinBox, cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, false);
    }
    panel_calculate();
}

void SubsystemVM::stateChanged(int /*state*/) {
    if (!predictor) return;
    predictor->updateBurstID();
    predictor->calculate();
}

void SubsystemVM::valueChanged(double /*value*/) { stateChanged(0); }

double SubsystemVM::beam_diameter_m() const {
    switch (beamDiaComboBox->currentIndex()) {
        case 0:
            return 0.075;  // the 3-inch transducers
        case 1:
            return 0.05;  // the 2-inch transducers
        default:
            // The smaller transducers pass their own diameter, kept in inches.
            return beamDiaComboBox->currentData().toDouble() * 0.0254;
    }
}

void SubsystemVM::calculate() {
    const PanelSettings panel = panel_settings(predictor);
    const bool burst = cbiEnabledCheckBox->isChecked();
    const bool cwpon = cwponCheckBox->isChecked();

    P all;
    // Each tab predicts for its share of the deployment; while the tab is being built it is
    // not yet counted.
    all.DeploymentDuration = panel.tab_count > 0
                                 ? static_cast<double>(panel.duration_days) / panel.tab_count
                                 : static_cast<double>(panel.duration_days);
    all.Beams = numBeamsSpinBox->value();
    all.BeamAngle = beamAngleComboBox->currentData().toDouble();
    all.CEI = panel.cei_s;
    all.SystemFrequency = freq;
    all.CWPON = cwpon;
    all.CWPBL = cwpblDoubleSpinBox->value();
    all.CWPBS = cwpbsDoubleSpinBox->value();
    all.CWPBN = cwpbnSpinBox->value();
    all.CWPBB = cwpbbComboBox->currentData().toInt();
    all.CWPBB_LagLength = cwpbbDoubleSpinBox->value();
    all.CWPP = cwppSpinBox->value();
    all.CWPTBP = cwptbpDoubleSpinBox->value();
    all.CBTON = cbtonCheckBox->isChecked();
    all.CBTBB = cbtbbComboBox->currentData().toInt();
    all.BeamDiameter = beam_diameter_m();
    all.Salinity = panel.salinity_ppt;
    all.Temperature = panel.temperature_c;
    all.SpeedOfSound = panel.speed_of_sound;
    all.CBI = true;
    all.CBI_BurstInterval = cbiBurstIntervalDoubleSpinBox->value();
    all.CBI_NumEns = cbiNumEnsSpinBox->value();
    all.BatteryCapacity = panel.battery_capacity_wh;
    all.CEOUTPUT = panel.data_format.toStdString();
    const auto boxes = ced_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) all.*kOutputFlags[i] = boxes[i]->isChecked();

    calc_power =
        burst ? calculate_burst_power(burst_power_params(all)) : calculate_power(power_params(all));
    all.PowerUsage = calc_power;
    calc_num_batt = calculate_number_batteries(batteries_params(all));
    const PredictedRange range = calculate_predicted_range(range_params(all));
    calc_bt_range = range.bottom_track_m;
    calc_wp_range = range.water_profile_m;
    calc_first_bin = range.first_bin_m;
    calc_max_vel = calculate_max_velocity(max_velocity_params(all));
    calc_data = burst ? calculate_burst_storage_amount(burst_storage_params(all))
                      : calculate_storage_amount(storage_params(all));
    calc_ens_size = calculate_ensemble_size(ensemble_size_params(all));
    calc_std = calculate_std(std_params(all));

    powerLabel->setText(qs(number_text(calc_power, 2) + " watt*hr"));
    numBatteriesLabel->setText(qs(number_text(calc_num_batt, 3) + " batteries"));
    wpRangeLabel->setText(qs(number_text(calc_wp_range, 2) + " m"));
    btRangeLabel->setText(qs(number_text(calc_bt_range, 2) + " m"));
    firstBinPosLabel->setText(qs(number_text(calc_first_bin, 2) + " m"));
    maxVelLabel->setText(qs(number_text(calc_max_vel, 3) + " m/s"));
    stdLabel->setText(qs(number_text(calc_std, 3) + " m/s"));
    dataUsageLabel->setText(qs(bytes_2_human_readable(calc_data)));

    const ConfigSummary pinging =
        burst ? pretty_print_burst(panel.cei_s, cbiBurstIntervalDoubleSpinBox->value(),
                                   cbiNumEnsSpinBox->value(), cwppSpinBox->value(),
                                   cwptbpDoubleSpinBox->value())
              : pretty_print_standard(panel.cei_s, cwppSpinBox->value(),
                                      cwptbpDoubleSpinBox->value());
    std::string summary = pinging.summary;
    std::string warnings = pinging.warning;
    if (!burst && panel.cei_s == 0) warnings += "*NO ENSEMBLES ARE RECORDED WITH A CEI OF 0\n";
    if (cwpon) {
        summary += pretty_print_cfg_depth(cwpblDoubleSpinBox->value(), cwpbsDoubleSpinBox->value(),
                                          cwpbnSpinBox->value(), calc_first_bin);
    }
    const ConfigSummary accuracy = pretty_print_accuracy(calc_max_vel, calc_std);
    warnings += accuracy.warning;
    for (QWidget* w : {static_cast<QWidget*>(velAccGroupBox), static_cast<QWidget*>(maxVelLabel),
                       static_cast<QWidget*>(stdLabel)}) {
        show_tooltip(w, qs(accuracy.summary));
    }
    if (cwpon) summary += accuracy.summary;
    summary += deployment_lines(panel, calc_ens_size);

    show_plain_text(pingingTextBrowser, qs(summary));
    show_plain_text(errorTextBrowser, qs(warnings));
    show_pictures(all, burst);
}

void SubsystemVM::show_pictures(const PredictionParams& all, bool burst) {
    show_profile();
    tradeoffView->set_inputs({.burst = burst,
                              .power = burst ? burst_power_params(all) : power_params(all),
                              .batteries = batteries_params(all),
                              .storage = burst ? burst_storage_params(all) : storage_params(all),
                              .accuracy = std_params(all)});
}

void SubsystemVM::show_profile() {
    profileDiagram->set_profile(profile_geometry({
        .adcp_depth_m = predictor ? static_cast<double>(predictor->ctdSpinBox->value()) : 0.0,
        .water_profile_on = cwponCheckBox->isChecked(),
        .blank_m = cwpblDoubleSpinBox->value(),
        .bin_size_m = cwpbsDoubleSpinBox->value(),
        .bins = cwpbnSpinBox->value(),
        .first_bin_m = calc_first_bin,
        .wp_range_m = calc_wp_range,
        .bottom_track_on = cbtonCheckBox->isChecked(),
        .bt_range_m = calc_bt_range,
    }));
}

std::vector<AdcpCmd> SubsystemVM::get_cmd_list() const {
    std::vector<AdcpCmd> cmds;

    cmds.emplace_back("CWPON", on_off(cwponCheckBox));
    if (cwponCheckBox->isChecked()) {
        cmds.emplace_back("CWPBB", std::to_string(cwpbbComboBox->currentData().toInt()) + ", " +
                                       real_text(cwpbbDoubleSpinBox));
        cmds.emplace_back("CWPBL", real_text(cwpblDoubleSpinBox));
        cmds.emplace_back("CWPBS", real_text(cwpbsDoubleSpinBox));
        cmds.emplace_back("CWPBN", int_text(cwpbnSpinBox));
        cmds.emplace_back("CWPP", int_text(cwppSpinBox));
        cmds.emplace_back("CWPTBP", real_text(cwptbpDoubleSpinBox));
        switch (rangeTrackingComboBox->currentIndex()) {
            case 1:  // by bins
                cmds.emplace_back("CWPRT", "1, " + int_text(cwprtMinBinSpinBox) + ", " +
                                               int_text(cwprtMaxBinSpinBox));
                break;
            case 2:  // by pressure
                cmds.emplace_back("CWPRT", "2, " + real_text(cwprtRangeFractionSpinBox));
                break;
            default:
                cmds.emplace_back("CWPRT", "0");
        }
    }

    cmds.emplace_back("CBTON", on_off(cbtonCheckBox));
    if (cbtonCheckBox->isChecked()) {
        // The instrument takes broadband bottom track as the auto-switching mode, not as
        // the list's broadband code.
        const eCBTBB_Mode mode = cbtbbComboBox->currentData().toInt() == 0
                                     ? NARROWBAND_LONG_RANGE
                                     : AUTO_SWITCH_NARROWBAND_BB_NONCODED_BB_NONCODED_P2P;
        cmds.emplace_back("CBTBB", std::to_string(mode));
        cmds.emplace_back("CBTTBP", real_text(cbttbpDoubleSpinBox));
    }

    if (cbiEnabledCheckBox->isChecked()) {
        // The blank before the comma after the ensemble count is what the instrument is
        // given; keep it.
        cmds.emplace_back("CBI", sec_to_hmss(cbiBurstIntervalDoubleSpinBox->value()) + ", " +
                                     int_text(cbiNumEnsSpinBox) + " , " +
                                     int_text(cbiInterleaveSpinBox) + ", " +
                                     int_text(cbiBurstIdSpinBox));
    }

    // Disabled boxes (the CVB-only outputs) still give their ticked state.
    std::string ced;
    for (const QCheckBox* box : ced_boxes()) ced += on_off(box);
    cmds.emplace_back("CED", ced + std::string(17, '0'));
    return cmds;
}

void SubsystemVM::set_preset() {
    // Read anew at every press, so an edited file takes effect at once.
    const auto json = get_json();
    if (!json) {
        show_status(tr("No setup loaded: AdcpCommands.json could not be read."));
        return;
    }

    const QString chosen = recommendCfgComboBox->currentText();
    const RecommendedSetup* setup = nullptr;
    for (const RecommendedSetup& s : kRecommendedSetups) {
        if (chosen == tr(s.text)) setup = &s;
    }
    if (!setup) return;
    const auto v = read_recommended_setup(*json, *setup, ss_code, std::cout);
    if (!v) {
        show_status(setup_frequency_key(ss_code)
                        ? tr("No setup loaded: AdcpCommands.json lacks values of %1.").arg(chosen)
                        : tr("Recommended setups exist only for the 1200, 600 and 300 kHz "
                             "subsystems (codes 2, 3 and 4); nothing was loaded."));
        return;
    }

    // Each write that changes a widget runs its handler at once.
    cwponCheckBox->setChecked(v->cwpon);
    cwpblDoubleSpinBox->setValue(v->cwpbl);
    cwpbsDoubleSpinBox->setValue(v->cwpbs);
    cwpbnSpinBox->setValue(v->cwpbn);
    cwpbbComboBox->setCurrentIndex(0);  // "Broadband"
    cwpbbDoubleSpinBox->setValue(v->lag);
    cwppSpinBox->setValue(v->cwpp);
    cwptbpDoubleSpinBox->setValue(v->cwptbp);
    cbtonCheckBox->setChecked(v->cbton);
    cbtbbComboBox->setCurrentIndex(0);  // "Broadband"
    cbttbpDoubleSpinBox->setValue(v->cbttbp);
    cbiEnabledCheckBox->setChecked(v->burst);
    if (setup->full) {
        cbiBurstIntervalDoubleSpinBox->setValue(v->burst_interval);
        cbiNumEnsSpinBox->setValue(v->num_ens);
        // The mode goes first, so the file's maximum bin replaces what the "Bin" rule fills in.
        rangeTrackingComboBox->setCurrentIndex(v->cwprt_mode);
        cwprtMinBinSpinBox->setValue(v->min_bin);
        cwprtMaxBinSpinBox->setValue(v->max_bin);
        cwprtRangeFractionSpinBox->setValue(v->range_fraction);
        if (predictor && setup->recording != RecommendedSetup::Recording::untouched) {
            predictor->cerecordCheckBox->setChecked(setup->recording ==
                                                    RecommendedSetup::Recording::on);
        }
    }
    beamDiaComboBox->setCurrentIndex(ss_code == "2" ? 1 : 0);  // "2 inch" : "3 inch"
    report_setup_loaded(chosen);
}

void SubsystemVM::report_setup_loaded(const QString& setup) {
    QString label = parent_ ? parent_->tabText(parent_->indexOf(this)) : QString();
    if (label.isEmpty()) label = qs("[" + ss_code + "] - " + ss_label(ss_code));
    QString text = tr("Loaded %1 into %2.").arg(setup, label);
    // The setup keeps the panel's ensemble interval; say which one its averaging needs.
    const double cei = panel_settings(predictor).cei_s;
    const int cwpp = cwppSpinBox->value();
    const double cwptbp = cwptbpDoubleSpinBox->value();
    // Burst pinging warns of the same averaging only when more than one ping is averaged.
    const bool warns = !pretty_print_standard(cei, cwpp, cwptbp).warning.empty() &&
                       (cwpp > 1 || !cbiEnabledCheckBox->isChecked());
    if (warns) {
        text += tr(" Its averaging needs an ensemble interval of at least %1 s.")
                    .arg(qs(number_text(shortest_fitting_cei(cwpp, cwptbp))));
    }
    show_status(text);
}

void SubsystemVM::show_status(const QString& text) {
    if (predictor) predictor->show_status(text);
}
