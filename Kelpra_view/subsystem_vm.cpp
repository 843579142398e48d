/*
 * Runs one subsystem tab: its widgets hold the configuration, and the code turns them into a
 * prediction, texts, plots and a command list. A user's change passes through a handler to the
 * panel object, which recalculates; calculate() then takes one snapshot of the widgets, predicts
 * from it, keeps the numbers in the calc_ members and refreshes the display. Setup order matters:
 * lists are filled first, then the enable rules are connected, then values are loaded, and the
 * general change handlers come last. The panel pointer may be null, and the tab then works from
 * default panel settings.
 */
#include "subsystem_vm.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <iostream>

#include "ADCP/NumberText.h"
#include "ADCP/ProfileGeometry.h"
#include "ADCP/Subsystem.h"
#include "ADCP/TabEval.h"
#include "ADCP/Tradeoffs.h"
#include "ADCP/WaterColumn.h"
#include "AdcpJson.h"
#include "EngineMessages.h"
#include "FitBinsButton.h"
#include "InputGuard.h"
#include "IntervalOffer.h"
#include "PlanWidgets.h"
#include "RecommendedSetup.h"
#include "TabBreakdownBox.h"
#include "ViewText.h"
#include "predictor_vm.h"

namespace {

// A partially checked state counts as off.
bool is_on(int state) { return state == Qt::Checked; }

// Gives the same value that stateChanged would send, so an enable rule can be called directly when
// no signal is due.
int check_state(const QCheckBox* box) { return box->isChecked() ? Qt::Checked : Qt::Unchecked; }

// Disabling leaves the value of a widget alone, so it is still there when the widget is enabled
// again.
void set_enabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

// Runs on each recalculation, so an unchanged tooltip is not set again.
void show_tooltip(QWidget* widget, const QString& text) {
    if (widget->toolTip() != text) widget->setToolTip(text);
}

}  // namespace

// Builds the tab but does not add it to `parent` as a page. A null `clone_source` means the
// defaults of the code; otherwise its settings are copied, while the subsystem code still comes
// from `ss_code`.
SubsystemVM::SubsystemVM(QTabWidget* parent, PredictorVM* predictor, const std::string& ss_code,
                         const SubsystemVM* clone_source)
    : QWidget(parent), ss_code(ss_code), parent_(parent), predictor(predictor) {
    setupUi(this);
    freq = ss_frequency(ss_code);
    breakdown_box = new TabBreakdownBox(this);
    verticalLayout->insertWidget(verticalLayout->indexOf(predictionGroupBox) + 1, breakdown_box);

    fit_bins_button = new FitBinsButton(errorGroupBox);
    errorLayout->addWidget(fit_bins_button, 0, Qt::AlignRight);
    // The button writes into the bin count box, so accepting its number takes the same path as
    // typing it: valueChanged, then a recalculation.
    connect(fit_bins_button, &FitBinsButton::fit_bins, cwpbnSpinBox, &QSpinBox::setValue);
    profile_warning_label = new QLabel(this);
    profile_warning_label->setObjectName("profileWarningLabel");
    profile_warning_label->setWordWrap(true);
    profile_warning_label->setStyleSheet("color: #e67e22;");
    profileLayout->addWidget(profile_warning_label);
    interval_offer = new IntervalOffer(recommendSettingGroupBox);
    recommendSettingLayout->addWidget(interval_offer);
    if (predictor) {
        // The ensemble interval belongs to the whole panel, so accepting the offer in one tab
        // changes it for the others too.
        connect(interval_offer, &IntervalOffer::use, predictor->ceiDoubleSpinBox,
                &QDoubleSpinBox::setValue);
    }

    connect(presetButton, &QPushButton::clicked, this, [this] { set_preset(); });
    connect(cloneButton, &QPushButton::clicked, this, [this] { clone_me(); });
    // The trade-off plots are computed only while they are open.
    tradeoffView->setVisible(tradeoffGroupBox->isChecked());
    // toggled fires only on a change, so the initial visibility has to be set by hand beside each
    // connection.
    connect(tradeoffGroupBox, &QGroupBox::toggled, tradeoffView, &QWidget::setVisible);
    planTradeoffView->setVisible(tradeoffGroupBox->isChecked());
    connect(tradeoffGroupBox, &QGroupBox::toggled, planTradeoffView, &QWidget::setVisible);
    // The plan is built when the view asks for it, so it reflects the panel at that moment.
    // `this->predictor` names the member; the constructor parameter of the same name hides it and
    // is not captured.
    planTradeoffView->set_plan_source(
        [this] { return this->predictor ? plan_of(*this->predictor) : Plan{}; });
    // The ADCP depth starts no recalculation; the diagram follows it on its own.
    if (predictor) {
        // Passing `this` as the context ends the connection when the tab is destroyed, so the
        // lambda cannot run on a deleted tab.
        connect(predictor->ctdSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this] { show_profile(); });
    }

    // Must precede the connections below: the first item added to an empty list changes its
    // current index, which would already run the range tracking rule.
    init_list();
    set_tooltips();
    guard_inputs(this);

    // These four rules are connected before the settings are loaded, so a switch that changes
    // during loading also enables or disables its fields.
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

    // Gives the new tab its own results, since it is not yet among the pages.
    calculate();
}

// Every connection here ends in stateChanged, which renumbers the burst IDs and recalculates. The
// burst ID box is left out on purpose: the renumbering writes to it, and a connection would let
// that start another round. The switches for water profile, bottom track, burst and range tracking
// are absent because their enable rules ask for the recalculation themselves.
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
    // The new index is ignored by the handler; the recalculation reads the lists again.
    for (QComboBox* list : {beamDiaComboBox, beamAngleComboBox}) {
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SubsystemVM::stateChanged);
    }
}

// The order is part of the contract: clone_config pairs the boxes of two tabs by position. A new
// box must be added here to be connected, checked by default and cloned, and the array size has to
// grow with it.
std::array<QCheckBox*, 15> SubsystemVM::ced_boxes() const {
    return {cedBeamVelCheckBox, cedInstrVelCheckBox,     cedEarthVelCheckBox,      cedAmpCheckBox,
            cedCorrCheckBox,    cedBeamGoodPingCheckBox, cedEarthGoodPingCheckBox, cedEnsCheckBox,
            cedAncCheckBox,     cedBtCheckBox,           cedNmeaCheckBox,          cedWpEngCheckBox,
            cedBtEngCheckBox,   cedSysSettingCheckBox,   cedRangeTrackingCheckBox};
}

// A subset of ced_boxes(), so these boxes also take part in defaults and cloning; only their
// enabled state depends on the data format.
std::array<QCheckBox*, 4> SubsystemVM::cvb_only_boxes() const {
    return {cedWpEngCheckBox, cedBtEngCheckBox, cedSysSettingCheckBox, cedRangeTrackingCheckBox};
}

// Item order matters as well as item data. cwprt_enable_disable reads range tracking by index,
// where 1 is "Bin" and 2 is "Pressure", and set_preset picks "Broadband" and the beam diameter by
// index.
void SubsystemVM::init_list() {
    cwpbbComboBox->addItem(tr("Broadband"), BROADBAND);
    cwpbbComboBox->addItem(tr("Narrowband"), NARROWBAND);
    cwpbbComboBox->addItem(tr("Pulse-Coherent"), NONCODED_BROADBAND_PULSE_TO_PULSE);

    cbtbbComboBox->addItem(tr("Broadband"), 1);
    cbtbbComboBox->addItem(tr("Narrowband"), 0);

    // The attached numbers are what set_default_config searches for, so they must equal the values
    // that default_tab_plan can return.
    beamAngleComboBox->addItem("20", 20);
    beamAngleComboBox->addItem("0", 0);
    beamAngleComboBox->addItem("30", 30);

    // set_preset finds the chosen setup by its translated text, so two setups must not share one
    // text.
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
    // Matches the "Disable" entry. The range tracking rule is not connected yet, and
    // set_default_config does not call it, so the fields are disabled here.
    set_enabled({cwprtRangeFractionSpinBox, cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, false);
}

// Without the descriptions the method returns before the fixed texts too, so the tab then gets
// none of the tooltips below.
void SubsystemVM::set_tooltips() {
    const auto json = get_json();
    if (!json) return;

    // One command can describe several widgets; each of them gets the same text.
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

// Changes only whether the boxes can be used, not whether they are checked, so a choice survives a
// switch to another format and back. Without a panel the format counts as CVB.
void SubsystemVM::follow_data_format() {
    const bool cvb = !predictor || predictor->dataFormatComboBox->currentText() == "CVB";
    for (QCheckBox* box : cvb_only_boxes()) box->setEnabled(cvb);
}

// Loads the start values while the general change handlers are still unconnected.
void SubsystemVM::set_default_config() {
    cwponCheckBox->setChecked(true);  // its signal runs the enable rule
    cbtonCheckBox->setChecked(false);
    // Called directly because unchecking a box that is already unchecked emits nothing, and the
    // fields would then stay enabled.
    cbton_enable_disable(Qt::Unchecked);
    cbiEnabledCheckBox->setChecked(false);
    cbi_enable_disable(Qt::Unchecked);

    for (QCheckBox* box : ced_boxes()) box->setChecked(true);
    follow_data_format();

    // The beams of the code: one vertical beam for "A" to "E", 2-inch transducers for some.
    const TabPlan defaults = default_tab_plan(ss_code);
    // findData returns -1 for a value that is not in the list, and index -1 leaves the list
    // without a selection.
    numBeamsSpinBox->setValue(defaults.beams);
    beamAngleComboBox->setCurrentIndex(beamAngleComboBox->findData(defaults.beam_angle_deg));
    beamDiaComboBox->setCurrentIndex(beamDiaComboBox->findData(defaults.beam_diameter_in));
}

// Copies widget by widget from `source`, which must not be null. The enable rules are called
// directly after each switch, because a switch that already has the right state sends no signal.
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

    // The mode goes before the bins because the "Bin" rule fills in a maximum bin of 0. For a
    // source with 30 bins and maximum 0, the rule writes 29 here and the later copy restores 0.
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
    // Pairs the boxes by position, relying on the fixed order of ced_boxes().
    for (std::size_t i = 0; i < to.size(); ++i) to[i]->setChecked(from[i]->isChecked());
    // The enabled state comes from the panel's current format, not from the source tab.
    follow_data_format();
}

// The panel creates the new tab; this one only serves as the source and is not changed.
void SubsystemVM::clone_me() {
    if (predictor) predictor->clone_subsystem(this);
}

// Asks for a recalculation of the whole panel rather than this tab alone, since totals and command
// file depend on each tab. While the panel holds recalculation, the request is only noted.
void SubsystemVM::panel_calculate() {
    if (predictor) predictor->calculate();
}

// Runs from the switch's signal and directly from clone_config, so it takes the state as an
// argument instead of reading the box.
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

// Enables this tab's burst fields first, then brings the other tabs to the same mode, and
// recalculates last.
void SubsystemVM::cbi_enable_disable(int state) {
    set_enabled(
        {cbiBurstIntervalDoubleSpinBox, cbiNumEnsSpinBox, cbiInterleaveSpinBox, cbiBurstIdSpinBox},
        is_on(state));
    // Every tab pings the same way. Tabs whose switch flips run this handler in turn; the
    // chain ends because a switch set to its own state emits nothing.
    if (predictor) predictor->updateStandardorBurstPinging(is_on(state));
    // Comes after the switch of all tabs, so the final recalculation sees one common ping mode.
    panel_calculate();
}

// `index` is the position in the range tracking list, not the item's data. Fields that the chosen
// mode does not use are disabled but keep their values.
void SubsystemVM::cwprt_enable_disable(int index) {
    switch (index) {
        case 1:  // "Bin"
            cwprtRangeFractionSpinBox->setEnabled(false);
            set_enabled({cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, true);
            // The box holds at most 99, so a longer profile tracks up to bin 99.
            if (cwprtMaxBinSpinBox->value() == 0) {
                // Fills in the last bin only while the maximum is 0: 30 bins give 29. A maximum
                // set earlier is kept, even if the bin count has changed since.
                cwprtMaxBinSpinBox->setValue(cwpbnSpinBox->value() - 1);
            }
            break;
        case 2:  // "Pressure"
            cwprtRangeFractionSpinBox->setEnabled(true);
            set_enabled({cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, false);
            break;
        // Covers "Disable" and also -1, the index of a list without a selection.
        default:
            set_enabled({cwprtRangeFractionSpinBox, cwprtMinBinSpinBox, cwprtMaxBinSpinBox}, false);
    }
    panel_calculate();
}

// Renumbers before recalculating, because the recalculation ends by rebuilding the command file
// and should find the new burst IDs in the tabs.
void SubsystemVM::stateChanged(int /*state*/) {
    if (!predictor) return;
    predictor->updateBurstID();
    predictor->calculate();
}

// The value is not needed: the calculation reads the widgets afresh.
void SubsystemVM::valueChanged(double /*value*/) { stateChanged(0); }

void SubsystemVM::calculate() {
    // Read at this moment: a tab being built is not yet a page, so not yet counted.
    calculate(predictor ? panel_plan_of(*predictor) : PanelPlan{},
              predictor ? predictor->tabSubsystem->count() : 0);
}

// Predicts this tab and refreshes its display without asking the panel to recalculate, so the
// panel can call it for each tab without a loop.
void SubsystemVM::calculate(const PanelPlan& panel, int tab_count) {
    // One snapshot serves the prediction, texts, fit and plots below, so they all describe the
    // same settings.
    const TabPlan tab = tab_plan_of(*this);
    PredictorMessages messages;
    const TabResults r = predict_tab(panel, tab_count, tab, &messages);
    print_engine_messages(messages);
    // The results are kept in members so that results() can hand them out again without another
    // prediction. A result added here has to be added there as well.
    calc_power_terms = r.power_terms;
    calc_ensemble = r.ensemble;
    breakdown_box->show_breakdowns(r.power_terms, r.ensemble, panel.data_format);
    calc_power = r.power_wh;
    calc_num_batt = r.num_batteries;
    calc_bt_range = r.bt_range_m;
    calc_wp_range = r.wp_range_m;
    calc_first_bin = r.first_bin_m;
    calc_max_vel = r.max_velocity_m_s;
    calc_data = r.data_bytes;
    calc_ens_size = r.ensemble_size_bytes;
    calc_std = r.std_m_s;

    const TabTexts t = tab_texts(panel, tab, r);
    powerLabel->setText(qs(t.power));
    numBatteriesLabel->setText(qs(t.num_batteries));
    wpRangeLabel->setText(qs(t.wp_range));
    btRangeLabel->setText(qs(t.bt_range));
    firstBinPosLabel->setText(qs(t.first_bin));
    maxVelLabel->setText(qs(t.max_velocity));
    stdLabel->setText(qs(t.std));
    dataUsageLabel->setText(qs(t.data_usage));
    // The casts give the braced list a single element type; with mixed widget types it could not
    // be deduced.
    for (QWidget* w : {static_cast<QWidget*>(velAccGroupBox), static_cast<QWidget*>(maxVelLabel),
                       static_cast<QWidget*>(stdLabel)}) {
        show_tooltip(w, qs(t.accuracy_tooltip));
    }
    show_plain_text(pingingTextBrowser, qs(t.summary));
    show_plain_text(errorTextBrowser, qs(t.warnings));
    const WaterColumn water = water_column(panel, tab, r);
    // Without a water column figure the button is told that no bins lie beyond the clean range and
    // that this range is 0.
    fit_bins_button->show_fit(fit_bins(panel, tab, r), tab.cwpbn,
                              water.bins_beyond_clean_range.value_or(0) > 0,
                              water.clean_range_m.value_or(0.0));
    // Trimming turns a warning of blanks or line breaks into an empty text, which hides the label
    // below.
    const QString profile_warning = qs(t.profile_warning).trimmed();
    if (profile_warning_label->text() != profile_warning) {
        profile_warning_label->setText(profile_warning);
    }
    profile_warning_label->setVisible(!profile_warning.isEmpty());
    interval_offer->follow_interval(panel.cei_s);
    show_pictures(panel, tab_count, tab, r);
}

// The first two views receive finished data. The plan view is only told of the change and fetches
// the plan through the source set in the constructor.
void SubsystemVM::show_pictures(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                                const TabResults& r) {
    profileDiagram->set_profile(tab_profile(panel, tab, r));
    tradeoffView->set_inputs(tradeoff_inputs(panel, tab_count, tab));
    planTradeoffView->plan_changed();
}

// Redraws the diagram from the stored results and the current settings, without a new prediction,
// which is enough for a change of ADCP depth.
void SubsystemVM::show_profile() {
    profileDiagram->set_profile(tab_profile(predictor ? panel_plan_of(*predictor) : PanelPlan{},
                                            tab_plan_of(*this), results()));
}

// Rebuilds the last prediction from the calc_ members. Designated initializers must follow the
// declaration order of TabResults, so new fields cannot go just anywhere.
TabResults SubsystemVM::results() const {
    return {.power_wh = calc_power,
            .num_batteries = calc_num_batt,
            .wp_range_m = calc_wp_range,
            .bt_range_m = calc_bt_range,
            .first_bin_m = calc_first_bin,
            .max_velocity_m_s = calc_max_vel,
            .std_m_s = calc_std,
            .data_bytes = calc_data,
            .ensemble_size_bytes = calc_ens_size,
            .power_terms = calc_power_terms,
            .ensemble = calc_ensemble};
}

// Reads the widgets at the time of the call, so the commands do not depend on an earlier
// calculate().
std::vector<AdcpCmd> SubsystemVM::get_cmd_list() const { return tab_commands(tab_plan_of(*this)); }

// Loads the chosen setup into the widgets. Each early return comes before the first write, so a
// setup that cannot be read leaves the tab as it was.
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
        // Compares translated texts, since the list shows them translated.
        if (chosen == tr(s.text)) setup = &s;
    }
    if (!setup) return;
    const auto v = read_recommended_setup(*json, *setup, ss_code, std::cout);
    if (!v) {
        // Tells two causes apart: a subsystem with setups whose values are incomplete in the file,
        // and a subsystem code for which there are no setups.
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
    // A change here reaches the other tabs too, because the burst rule keeps them all in one ping
    // mode.
    cbiEnabledCheckBox->setChecked(v->burst);
    // A setup that is not full leaves burst timing, range tracking and recording as the user had
    // them.
    if (setup->full) {
        cbiBurstIntervalDoubleSpinBox->setValue(v->burst_interval);
        cbiNumEnsSpinBox->setValue(v->num_ens);
        // The mode goes first, so the file's maximum bin replaces what the "Bin" rule fills in.
        rangeTrackingComboBox->setCurrentIndex(v->cwprt_mode);
        cwprtMinBinSpinBox->setValue(v->min_bin);
        cwprtMaxBinSpinBox->setValue(v->max_bin);
        cwprtRangeFractionSpinBox->setValue(v->range_fraction);
        // Recording is a setting of the whole panel, so it is written only if the setup asks for
        // on or off.
        if (predictor && setup->recording != RecommendedSetup::Recording::untouched) {
            predictor->cerecordCheckBox->setChecked(setup->recording ==
                                                    RecommendedSetup::Recording::on);
        }
    }
    // The indexes rely on the order in init_list, where 3 inch comes first and 2 inch second.
    beamDiaComboBox->setCurrentIndex(ss_code == "2" ? 1 : 0);  // "2 inch" : "3 inch"
    // Comes last because the report reads the averaging from the widgets, which must already hold
    // the new values.
    report_setup_loaded(chosen);
}

void SubsystemVM::report_setup_loaded(const QString& setup) {
    // A tab that is not a page has index -1, which yields an empty text; the label derived from
    // the code then takes its place.
    QString label = parent_ ? parent_->tabText(parent_->indexOf(this)) : QString();
    if (label.isEmpty()) label = qs(ss_tab_label(ss_code));
    QString text = tr("Loaded %1 into %2.").arg(setup, label);
    // The setup keeps the panel's ensemble interval; say which one its averaging needs.
    const double cei = predictor ? predictor->ceiDoubleSpinBox->value() : PanelPlan{}.cei_s;
    // Read back from the boxes, so the check covers the values the tab really holds. With one ping
    // and bursts on, `warns` is false whatever the standard check says; with one ping and bursts
    // off, that check decides.
    const int cwpp = cwppSpinBox->value();
    const double cwptbp = cwptbpDoubleSpinBox->value();
    // Burst pinging warns of the same averaging only when more than one ping is averaged.
    const bool warns = !pretty_print_standard(cei, cwpp, cwptbp).warning.empty() &&
                       (cwpp > 1 || !cbiEnabledCheckBox->isChecked());
    if (warns) {
        const double needed = shortest_fitting_cei(cwpp, cwptbp);
        text += tr(" Its averaging needs an ensemble interval of at least %1 s.")
                    .arg(qs(number_text(needed)));
        // The offer carries the same text as the status bar. Accepting it sets the panel's
        // ensemble interval through the connection made in the constructor.
        if (predictor) interval_offer->offer(text, needed);
    }
    show_status(text);
}

// Without a panel there is no status bar to reach, and the message is dropped.
void SubsystemVM::show_status(const QString& text) {
    if (predictor) predictor->show_status(text);
}
