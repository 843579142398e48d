#include "predictor_vm.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <iostream>

#include "ADCP/AdcpJson.h"
#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Subsystem.h"
#include "AnswersView.h"
#include "CommandFileSave.h"
#include "DeploymentAnswers.h"
#include "DeploymentBox.h"
#include "FitPanel.h"
#include "FixedPitch.h"
#include "FormSlot.h"
#include "InputGuard.h"
#include "Palette.h"
#include "PanelColumn.h"
#include "PanelScroll.h"
#include "PanelTooltips.h"
#include "PlanModel.h"
#include "SettingWidgets.h"
#include "ShowPlan.h"
#include "UndoKeys.h"
#include "ViewText.h"
#include "subsystem_vm.h"

using kelpra::add_tab_edit;
using kelpra::clone_tab_edit;
using kelpra::close_tab_edit;
using kelpra::get_json;
using kelpra::PanelPlan;
using kelpra::PanelTotals;
using kelpra::Plan;
using kelpra::PlanEvaluation;
using kelpra::Setting;
using kelpra::ss_tab_label;
using kelpra::tab_name;
using kelpra::TabPlan;

namespace {

const char* const kBeginMessage = "Add a subsystem to begin configuring...";
const char* const kDarkStyleSheet = ":/qdarkstyle/dark/darkstyle.qss";

// The folder saved command files go to: Desktop in the user's home folder.
QString command_file_folder() { return QDir(QDir::homePath()).filePath("Desktop"); }

// Colours of the "Fresh Water" and "Recording OFF" labels in the current theme.
QString fresh_water_style(bool dark) {
    return palette::text_style(dark ? palette::fresh_water_dark : palette::fresh_water);
}
QString recording_off_style(bool dark) {
    return palette::text_style(dark ? palette::recording_off_dark : palette::recording_off);
}

QString tab_label(const std::string& code) { return qs(ss_tab_label(code)); }

// Each field of the deployment box is one undo step while it is changed in a row.
QString deployment_merge_key(const std::string& key) {
    return "deployment:" + QString::fromStdString(key);
}

}  // namespace

PredictorVM::PredictorVM(QMainWindow* parent, PlanModel* model)
    : QObject(parent), parent(parent), model_(model) {
    setupUi(parent);
    revLabel->setText(tr("Corvane Inc. - Kelpra Rev %1").arg(KELPRA_VERSION));

    connect(addSubsystemButton, &QPushButton::clicked, this, [this] { add_subsystem(); });
    tabSubsystem->setTabsClosable(true);
    while (tabSubsystem->count() > 0) {
        QWidget* page = tabSubsystem->widget(0);
        tabSubsystem->removeTab(0);
        delete page;
    }
    connect(tabSubsystem, &QTabWidget::tabCloseRequested, this, &PredictorVM::tab_close_requested);
    new TabWidthFloor(tabSubsystem);
    new PanelColumn(panelScrollArea);
    new NoOuterVerticalScroll(scrollArea);
    // The totals take the height their labels need in either theme (the dark sheet pads its
    // boxes more), so that no figure is cut at its descenders.
    predictionGroupBox->setMaximumHeight(QWIDGETSIZE_MAX);
    predictionGroupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (QBoxLayout* figure : {batteryLayout, dataUsageLayout}) figure->setSpacing(0);
    // The bars keep one height whether or not a shortfall frames them in red.
    for (QProgressBar* bar : {batteryProgressBar, dataUsageProgressBar}) {
        bar->setFixedHeight(bar->fontMetrics().height() + 10);
    }
    connect(saveCommandsButton, &QPushButton::clicked, this, [this] { save_to_file(); });
    connect(darkCheckBox, &QCheckBox::clicked, this, [this] { change_theme(); });

    init_list();
    set_tooltips();
    answers = new DeploymentAnswers(model_, this, this);
    deployment_box = new DeploymentBox(deploymentBoxSlot);
    fill_slot(deploymentBoxSlot, deployment_box);
    // Each field is one undo step while it is changed in a row.
    connect(deployment_box, &DeploymentBox::edited, this,
            [this](const std::string& key, const kelpra::SettingValue& value) {
                model_->set(std::nullopt, key, value, deployment_merge_key(key));
            });
    fit_panel = new FitPanel(fitPanelSlot);
    fill_slot(fitPanelSlot, fit_panel);
    connect(fit_panel, &FitPanel::preview_opened, this,
            [this] { fit_panel->show_plan(model_->plan()); });
    connect(fit_panel, &FitPanel::apply, model_, &PlanModel::set_all);
    // Like the panel's own, the fixed tooltips come only with the descriptions file.
    if (!deploymentDurationSpinBox->toolTip().isEmpty()) {
        deployment_box->set_tooltips();
        fit_panel->set_tooltips();
    }
    if (describe_command_) describe_for_readers(parent, false, describe_command_);
    guard_inputs(
        parent, [this](const QString& text) { emit message(text); },
        [this](const Setting& setting, double typed, const QString& merge) {
            model_->set(std::nullopt, setting.key, typed,
                        setting.in_deployment_box ? deployment_merge_key(setting.key) : merge);
        });
    connect(deployment_box, &DeploymentBox::message, this, &PredictorVM::message);
    // One command per line, its columns aligned; a long line scrolls sideways. The lines are
    // ASCII in a fixed-pitch font, which need no shaping: laid out without it, they look the
    // same and each recalculation that rewrites many of them costs a third less.
    commandFileTextBrowser->setLineWrapMode(QTextEdit::NoWrap);
    QFont command_font = monospace_font();
    command_font.setStyleStrategy(QFont::PreferNoShaping);
    commandFileTextBrowser->setFont(command_font);

    enables_ = FormEnables(parent, false);
    connect_edits();
    route_undo_keys(parent, model_);
    connect(model_, &PlanModel::changed, this, [this] { calculate(); });
    // An undo or redo of one tab's value shows that tab, so nothing changes out of sight.
    connect(model_, &PlanModel::tab_stepped, this, [this](std::size_t tab) {
        if (static_cast<int>(tab) < tabSubsystem->count()) {
            tabSubsystem->setCurrentIndex(static_cast<int>(tab));
        }
    });
    show_begin_message();
    calculate();
}

void PredictorVM::connect_edits() {
    // Each box is one undo step while it is changed in a row.
    send_setting_changes(
        parent, false, this,
        [this](const Setting& setting, const kelpra::SettingValue& value, const QString& merge) {
            model_->set(std::nullopt, setting.key, value, merge);
        });
}

void PredictorVM::init_list() {
    // The lists, and the boxes' limits and steps, as the settings catalogue describes them.
    describe_widgets(parent, false);
}

void PredictorVM::set_tooltips() {
    const auto json = get_json();
    if (!json) return;
    set_panel_tooltips(*this, command_file_folder());
    // Each setting's widget has its command's description, a missing one named once on
    // standard output; the deployment box's widgets come later and are described then.
    describe_command_ =
        describe_once([json](const char* command) { return json->tooltip(command, std::cout); });
    describe_for_readers(parent, false, describe_command_);
}

std::vector<SubsystemVM*> PredictorVM::tabs() const {
    std::vector<SubsystemVM*> out;
    for (int i = 0; i < tabSubsystem->count(); ++i) {
        if (auto* tab = qobject_cast<SubsystemVM*>(tabSubsystem->widget(i))) out.push_back(tab);
    }
    return out;
}

SubsystemVM* PredictorVM::make_tab(const TabPlan& plan, int index) {
    auto* tab = new SubsystemVM(tabSubsystem, plan);
    connect(tab, &SubsystemVM::edit_requested, this,
            [this, tab](const QString& text, const TabEdit& change, const QString& key) {
                const int i = tabSubsystem->indexOf(tab);
                if (i < 0) return;
                const auto at = static_cast<std::size_t>(i);
                model_->edit(
                    text, [change, at](Plan& p) { change(p, at); },
                    key.isEmpty() ? key : key + "@" + QString::number(i));
            });
    connect(tab, &SubsystemVM::setting_requested, this,
            [this, tab](const QString& text, bool in_tab, const std::string& key,
                        const kelpra::SettingValue& value, const QString& merge) {
                const int i = tabSubsystem->indexOf(tab);
                if (i < 0) return;
                const auto at = in_tab ? std::optional<std::size_t>(i) : std::nullopt;
                model_->set(at, key, value,
                            merge.isEmpty() ? merge : merge + "@" + QString::number(i), text);
            });
    connect(tab, &SubsystemVM::clone_requested, this, [this, tab] { clone_subsystem(tab); });
    // The whole plan's picture in the tab's trade-offs follows every edit of the plan.
    tab->planTradeoffView->set_plan_source([this] { return model_->plan(); });
    connect(model_, &PlanModel::changed, tab->planTradeoffView, &PlanTradeoffView::plan_changed);
    connect(tab, &SubsystemVM::status_message, this, &PredictorVM::show_status);
    connect(tab, &SubsystemVM::message, this, &PredictorVM::message);
    route_undo_keys(tab, model_);
    tabSubsystem->insertTab(index, tab, tab_label(plan.code));
    return tab;
}

void PredictorVM::remove_page(int index) {
    QWidget* page = tabSubsystem->widget(index);
    tabSubsystem->removeTab(index);
    // A page may be removed from inside its own handler, so it goes only once control is
    // back in the event loop.
    page->deleteLater();
}

void PredictorVM::sync_tabs(const Plan& plan) {
    const auto codes_agree_up_to = [&] {
        const std::vector<SubsystemVM*> pages = tabs();
        std::size_t i = 0;
        while (i < pages.size() && i < plan.tabs.size() && pages[i]->ss_code == plan.tabs[i].code)
            ++i;
        return static_cast<int>(i);
    };
    while (static_cast<std::size_t>(tabSubsystem->count()) > plan.tabs.size()) {
        remove_page(std::min(codes_agree_up_to(), tabSubsystem->count() - 1));
    }
    while (static_cast<std::size_t>(tabSubsystem->count()) < plan.tabs.size()) {
        const int i = codes_agree_up_to();
        make_tab(plan.tabs[static_cast<std::size_t>(i)], i);
    }
    for (int i = codes_agree_up_to(); i < tabSubsystem->count(); i = codes_agree_up_to()) {
        const int current = tabSubsystem->currentIndex();
        remove_page(i);
        make_tab(plan.tabs[static_cast<std::size_t>(i)], i);
        tabSubsystem->setCurrentIndex(current);
    }
}

bool PredictorVM::take(const NamedEditOf& named) {
    const kelpra::NamedEdit e = named(model_->plan());
    if (!e.plan) {
        emit message(qs(e.error));
        return false;
    }
    // An edit asked for while the plan is being shown is made once that is done, on the plan
    // of that time.
    model_->edit(qs(e.name), [named](Plan& p) {
        if (const kelpra::NamedEdit later = named(p); later.plan) p = *later.plan;
    });
    return true;
}

void PredictorVM::add_subsystem() {
    const std::string code = subsystemComboBox->currentData().toString().toStdString();
    if (take([code](const Plan& p) { return add_tab_edit(p, code); })) {
        show_status(tab_label(code) + tr(" added to configuration."));
    }
}

void PredictorVM::clone_subsystem(const SubsystemVM* source) {
    const int index = tabSubsystem->indexOf(const_cast<SubsystemVM*>(source));
    if (!source || index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (take([at](const Plan& p) { return clone_tab_edit(p, at); })) {
        show_status(tab_label(source->ss_code) + tr(" added to configuration."));
    }
}

void PredictorVM::tab_close_requested(int index) {
    if (index < 0 || index >= tabSubsystem->count()) return;
    const QString label = qs(tab_name(model_->plan(), static_cast<std::size_t>(index)));
    // The page the user closed goes, not another one of the same code.
    remove_page(index);
    const auto at = static_cast<std::size_t>(index);
    take([at](const Plan& p) { return close_tab_edit(p, at); });
    if (tabSubsystem->count() == 0) {
        show_begin_message();
    } else {
        show_status(label + tr(" removed from configuration."));
    }
}

void PredictorVM::show_settings(const PanelPlan& panel) {
    put_value(deploymentDurationSpinBox, panel.deployment_duration_days);
    put_value(ceiDoubleSpinBox, panel.cei_s);
    put_value(cwsSpinBox, panel.salinity_ppt);
    put_value(cwtSpinBox, panel.temperature_c);
    put_value(ctdSpinBox, panel.adcp_depth_m);
    put_value(speedOfSoundSpinBox, panel.speed_of_sound_m_s);
    put_item(dataFormatComboBox, qs(panel.data_format));
    put_item(coordinateTransformComboBox, qs(panel.coordinate_transform));
    put_checked(cerecordCheckBox, panel.recording);
    put_item(subsystemComboBox, qs(panel.subsystem_choice));
    put_item(batteryTypeComboBox, panel.battery_capacity_wh);
    put_value(numBatteriesSpinBox, panel.num_batteries);
    put_value(storageSizeSpinBox, panel.storage_gb);
}

void PredictorVM::calculate() {
    const Plan& plan = model_->plan();
    const PlanEvaluation& e = model_->evaluation();
    sync_tabs(plan);
    show_settings(plan.panel);
    enables_.show(e.view.disabled);
    const std::vector<SubsystemVM*> all = tabs();
    const int count = static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->show_plan(plan.panel, count, plan.tabs[i], e.tabs[i]);
    }
    const PanelTotals& totals = e.totals;
    show_text(powerLabel, totals.power);
    show_text(numBatteriesLabel, totals.num_batteries_text);
    show_text(dataUsageLabel, totals.data_usage);
    batteryProgressBar->setValue(totals.battery_bar_percent);
    dataUsageProgressBar->setValue(totals.data_bar_percent);

    show_water_and_recording();
    if (answers) answers->show_plan(plan.panel, e, !plan.tabs.empty());
    if (deployment_box) deployment_box->show_plan(plan.panel);
    if (fit_panel && fit_panel->wants_plan()) fit_panel->show_plan(plan);
    update_command_file();
    emit recalculated();
}

void PredictorVM::show_water_and_recording() {
    const bool dark = darkCheckBox->isChecked();
    const PanelTotals& totals = model_->evaluation().totals;
    const bool fresh = totals.fresh_water;
    show_text(salinityLabel, totals.salinity);
    const QString salinity_style = fresh ? fresh_water_style(dark) : "";
    if (salinityLabel->styleSheet() != salinity_style) salinityLabel->setStyleSheet(salinity_style);
    show_text(recordingLabel, totals.recording_text);
    const QString recording_style = totals.recording ? "" : recording_off_style(dark);
    if (recordingLabel->styleSheet() != recording_style) {
        recordingLabel->setStyleSheet(recording_style);
    }
}

void PredictorVM::update_command_file() {
    show_plain_text(commandFileTextBrowser, command_file_text());
}

bool PredictorVM::command_file_savable() {
    const std::string& refusal = model_->evaluation().view.command_file_refusal;
    if (!refusal.empty()) show_status(qs(refusal));
    return refusal.empty();
}

void PredictorVM::save_to_file() {
    if (!command_file_savable()) return;
    if (!QDir(command_file_folder()).exists()) {
        save_command_file_as();
        return;
    }
    const QString name = QDateTime::currentDateTime().toString("yyyyMMddHHmmss") + "_CVI_CFG.txt";
    show_status(
        write_command_file(QDir(command_file_folder()).filePath(name), command_file_text()));
}

void PredictorVM::save_command_file_as() {
    if (!command_file_savable()) return;
    const QString plan_path = plan_path_source_ ? plan_path_source_() : QString();
    const QString suggested =
        command_file_name(model_->plan().panel, plan_path, QDateTime::currentDateTime());
    const QString outcome = ::save_command_file_as(parent, command_file_text(), suggested);
    if (!outcome.isEmpty()) show_status(outcome);
}

QString PredictorVM::command_file_text() const { return qs(model_->evaluation().command_file); }

void PredictorVM::change_theme() {
    show_water_and_recording();
    if (!darkCheckBox->isChecked()) {
        qApp->setStyleSheet("");
        return;
    }
    QFile sheet(kDarkStyleSheet);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        show_status(tr("Dark style sheet not available."));
        return;
    }
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void PredictorVM::show_begin_message() { show_status(tr(kBeginMessage)); }

void PredictorVM::show_status(const QString& text) { parent->statusBar()->showMessage(text); }
