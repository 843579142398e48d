#include "subsystem_vm.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <iostream>
#include <memory>
#include <optional>

#include "ADCP/AdcpJson.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/Evaluation/Tradeoffs.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/RecommendedSetup.h"
#include "ADCP/Subsystem.h"
#include "FitBinsButton.h"
#include "FormSlot.h"
#include "InputGuard.h"
#include "IntervalOffer.h"
#include "KeptState.h"
#include "Palette.h"
#include "SettingWidgets.h"
#include "ShowPlan.h"
#include "TabBreakdownBox.h"
#include "ViewText.h"

using kelpra::AdcpJson;
using kelpra::get_json;
using kelpra::number_text;
using kelpra::PanelPlan;
using kelpra::Plan;
using kelpra::Setting;
using kelpra::SetupLoad;
using kelpra::ss_tab_label;
using kelpra::tab_profile;
using kelpra::TabEvaluation;
using kelpra::TabPlan;
using kelpra::TabResults;
using kelpra::TabTexts;
using kelpra::tradeoff_inputs;

namespace {

void show_tooltip(QWidget* widget, const QString& text) {
    if (widget->toolTip() != text) widget->setToolTip(text);
}

}  // namespace

SubsystemVM::SubsystemVM(QTabWidget* parent, const TabPlan& plan)
    : QWidget(parent), ss_code(plan.code), parent_(parent), tab_(plan) {
    setupUi(this);
    breakdown_box = new TabBreakdownBox(breakdownSlot);
    fill_slot(breakdownSlot, breakdown_box);

    fit_bins_button = new FitBinsButton(fitBinsSlot);
    fill_slot(fitBinsSlot, fit_bins_button, Qt::AlignRight);
    connect(fit_bins_button, &FitBinsButton::fit_bins, this, [this](int bins) {
        send_setting(true, "cwpbn", static_cast<long long>(bins), {}, tr("Fit Bins"));
    });
    profile_warning_label = new QLabel(profileWarningSlot);
    profile_warning_label->setObjectName("profileWarningLabel");
    profile_warning_label->setWordWrap(true);
    profile_warning_label->setStyleSheet(palette::text_style(palette::warning));
    fill_slot(profileWarningSlot, profile_warning_label);
    // The status, errors and profile row keeps one height: a warning coming or going, or a
    // longer text, changes what is inside it and never moves the settings below.
    const int row_height = fontMetrics().height() * 21;
    for (QGroupBox* box : {statusGroupBox, errorGroupBox, profileGroupBox}) {
        box->setFixedHeight(row_height);
    }
    interval_offer = new IntervalOffer(intervalOfferSlot);
    fill_slot(intervalOfferSlot, interval_offer);
    connect(interval_offer, &IntervalOffer::use, this, [this](double cei_s) {
        send_setting(false, "cei_s", cei_s, {}, tr("Ensemble Interval"));
    });

    connect(presetButton, &QPushButton::clicked, this, [this] { set_preset(); });
    connect(cloneButton, &QPushButton::clicked, this, [this] { emit clone_requested(); });
    // The trade-off plots are computed only while they are open.
    tradeoffView->setVisible(tradeoffGroupBox->isChecked());
    connect(tradeoffGroupBox, &QGroupBox::toggled, tradeoffView, &QWidget::setVisible);
    planTradeoffView->setVisible(tradeoffGroupBox->isChecked());
    connect(tradeoffGroupBox, &QGroupBox::toggled, planTradeoffView, &QWidget::setVisible);
    keep_open_state(tradeoffGroupBox);
    keep_open_state(breakdown_box);

    init_list();
    set_tooltips();
    guard_inputs(
        this, [this](const QString& text) { emit message(text); },
        [this](const Setting& setting, double typed, const QString& merge) {
            send_setting(true, setting.key, typed, merge);
        });

    // The form's own start values give way to the tab's configuration.
    show_settings(tab_);
    enables_ = FormEnables(this, true);
    connect_change_handlers();
}

void SubsystemVM::connect_change_handlers() {
    // Each box is one undo step while it is changed in a row; the catalogue names the edit.
    send_setting_changes(
        this, true, this,
        [this](const Setting& setting, const kelpra::SettingValue& value, const QString& merge) {
            send_setting(true, setting.key, value, merge);
        });
}

void SubsystemVM::send_setting(bool in_tab, const std::string& key,
                               const kelpra::SettingValue& value, const QString& merge_key,
                               const QString& text) {
    emit setting_requested(text, in_tab, key, value, merge_key);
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
    // The lists, and the boxes' limits and steps, as the settings catalogue describes them.
    describe_widgets(this, true);
}

void SubsystemVM::set_tooltips() {
    const auto json = get_json();
    if (!json) return;

    // Each setting's widget has its command's description; a missing one costs its widgets
    // their tooltip, and the reader names it once on standard output.
    const CommandDescriber describe =
        describe_once([&json](const char* command) { return json->tooltip(command, std::cout); });
    if (const auto tip = describe("CED")) cedGroupBox->setToolTip(qs(*tip));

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
    describe_for_readers(this, true, describe);
}

void SubsystemVM::show_settings(const TabPlan& t) {
    put_checked(cwponCheckBox, t.cwpon);
    put_value(cwpblDoubleSpinBox, t.cwpbl_m);
    put_value(cwpbsDoubleSpinBox, t.cwpbs_m);
    put_value(cwpbnSpinBox, t.cwpbn);
    put_item(cwpbbComboBox, t.cwpbb);
    put_value(cwpbbDoubleSpinBox, t.cwpbb_lag_m);
    put_value(cwppSpinBox, t.cwpp);
    put_value(cwptbpDoubleSpinBox, t.cwptbp_s);
    put_checked(cbtonCheckBox, t.cbton);
    put_item(cbtbbComboBox, t.cbtbb);
    put_value(cbttbpDoubleSpinBox, t.cbttbp_s);
    put_item(rangeTrackingComboBox, t.cwprt_mode);
    put_value(cwprtRangeFractionSpinBox, t.cwprt_range_fraction);
    put_value(cwprtMinBinSpinBox, t.cwprt_min_bin);
    put_value(cwprtMaxBinSpinBox, t.cwprt_max_bin);
    put_checked(cbiEnabledCheckBox, t.cbi);
    put_value(cbiBurstIntervalDoubleSpinBox, t.cbi_burst_interval_s);
    put_value(cbiNumEnsSpinBox, t.cbi_num_ens);
    put_value(cbiInterleaveSpinBox, t.cbi_interleave);
    put_value(cbiBurstIdSpinBox, t.cbi_burst_id);
    put_value(numBeamsSpinBox, t.beams);
    put_item(beamAngleComboBox, t.beam_angle_deg);
    put_item(beamDiaComboBox, t.beam_diameter_in);
    // The list holds the choice LOAD takes; it shows the plan's only where the plan's changed
    // (a load, an undo, a plan opened), so a choice not yet loaded stays while other values
    // change.
    if (!shown_ || tab_.recommended_setup != t.recommended_setup) {
        put_item(recommendCfgComboBox, QString::fromStdString(t.recommended_setup));
    }
    const auto boxes = ced_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) put_checked(boxes[i], t.output_flags[i]);
    tab_ = t;
    shown_ = true;
}

void SubsystemVM::show_plan(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                            const TabEvaluation& e) {
    // An edit of another tab leaves what this one shows as it was: its results are written
    // again only when something they are made of changed (the texts, offers and drawings
    // follow from the panel, the tab and its results; the trade-offs from the tab count too).
    const bool same_results = results_shown_ && tab_count == tab_count_ && panel == panel_ &&
                              tab == tab_ && e.results == shown_results_;
    show_settings(tab);
    enables_.show(e.view.disabled);
    if (!same_results) show_results(panel, tab_count, tab, e);
    interval_offer->follow_interval(panel);
    planTradeoffView->plan_changed();
}

void SubsystemVM::show_results(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                               const TabEvaluation& e) {
    panel_ = panel;
    tab_count_ = tab_count;
    shown_results_ = e.results;
    results_shown_ = true;
    const TabResults& r = e.results;
    breakdown_box->show_breakdowns(r.power_terms, r.ensemble, panel.data_format);

    const TabTexts& t = e.texts;
    show_text(powerLabel, t.power);
    show_text(numBatteriesLabel, t.num_batteries);
    show_text(wpRangeLabel, t.wp_range);
    show_text(btRangeLabel, t.bt_range);
    show_text(firstBinPosLabel, t.first_bin);
    show_text(maxVelLabel, t.max_velocity);
    show_text(stdLabel, t.std);
    show_text(dataUsageLabel, t.data_usage);
    for (QWidget* w : {static_cast<QWidget*>(velAccGroupBox), static_cast<QWidget*>(maxVelLabel),
                       static_cast<QWidget*>(stdLabel)}) {
        show_tooltip(w, qs(t.accuracy_tooltip));
    }
    show_plain_text(pingingTextBrowser, qs(t.summary));
    show_plain_text(errorTextBrowser, qs(t.warnings));
    fit_bins_button->show_fit(e.view.fit_bins, e.view.fit_bins_tooltip);
    const QString profile_warning = qs(t.profile_warning).trimmed();
    if (profile_warning_label->text() != profile_warning) {
        profile_warning_label->setText(profile_warning);
    }
    profile_warning_label->setVisible(!profile_warning.isEmpty());
    profileDiagram->set_profile(tab_profile(panel, tab, r));
    tradeoffView->set_inputs(tradeoff_inputs(panel, tab_count, tab));
}

void SubsystemVM::set_preset() {
    // Read anew at every press, so an edited file takes effect at once. The core decides what
    // LOAD does and says; a refused load changes nothing and leaves no undo step.
    const std::optional<AdcpJson> json = get_json();
    const std::string setup = recommendCfgComboBox->currentData().toString().toStdString();
    auto outcome = std::make_shared<SetupLoad>();
    emit edit_requested(
        tr("Load %1").arg(recommendCfgComboBox->currentText()),
        [json, setup, outcome](Plan& plan, std::size_t i) {
            *outcome = load_recommended_setup(plan, i, setup, json, std::cout);
            if (outcome->plan) plan = *outcome->plan;
        },
        QString());
    const QString text = qs(outcome->message);
    if (outcome->needed_cei_s) interval_offer->offer(text, *outcome->needed_cei_s);
    emit status_message(text);
}
