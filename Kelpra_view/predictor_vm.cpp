#include "predictor_vm.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMainWindow>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "ADCP/PanelEval.h"
#include "ADCP/Subsystem.h"
#include "AdcpJson.h"
#include "AnswersView.h"
#include "DeploymentAnswers.h"
#include "DeploymentBox.h"
#include "FitPanel.h"
#include "InputGuard.h"
#include "PlanWidgets.h"
#include "ViewText.h"
#include "subsystem_vm.h"

namespace {

const char* const kBeginMessage = "Add a subsystem to begin configuring...";
const char* const kDarkStyleSheet = ":/qdarkstyle/dark/darkstyle.qss";

// The folder saved command files go to: Desktop in the user's home folder.
QString command_file_folder() { return QDir(QDir::homePath()).filePath("Desktop"); }

// The platform's fixed-pitch font; where the platform names none, any monospace family.
QFont monospace_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch()) return font;
    font.setFamily("monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Colours of the "Fresh Water" and "Recording OFF" labels. On the dark sheet's background
// (#19232D) plain blue and red are hard to read; these lighter ones reach a contrast of
// about 6.5:1 and 5.7:1.
QString fresh_water_style(bool dark) { return dark ? "color: #5AA9FF;" : "color: blue;"; }
QString recording_off_style(bool dark) { return dark ? "color: #FF6B6B;" : "color: red;"; }

QString tab_label(const std::string& code) { return qs(ss_tab_label(code)); }

// An explicit minimum width on a widget hides its minimum size hint from the layout, so the
// tab widget's floor of the form alone would let a wide page be squeezed in a narrow window.
// This keeps the minimum at the larger of the floor and what the pages need, so the scroll
// area scrolls instead. The pages' needs change with tabs, texts and the style sheet; each
// such change reaches the tab widget as a layout request.
class TabWidthFloor : public QObject {
public:
    explicit TabWidthFloor(QTabWidget* tabs)
        : QObject(tabs), tabs_(tabs), floor_(tabs->minimumWidth()) {
        tabs->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == tabs_ &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            apply();
        return false;
    }

private:
    void apply() {
        const int width = std::max(floor_, tabs_->minimumSizeHint().width());
        if (tabs_->minimumWidth() != width) tabs_->setMinimumWidth(width);
    }

    QTabWidget* tabs_;
    int floor_;  // px, the form's minimum width
};

}  // namespace

PredictorVM::PredictorVM(QMainWindow* parent) : QObject(parent), parent(parent) {
    setupUi(parent);
    revLabel->setText(tr("Corvane Inc. - Kelpra Rev 1.13"));

    connect(addSubsystemButton, &QPushButton::clicked, this, [this] { add_subsystem(); });
    tabSubsystem->setTabsClosable(true);
    while (tabSubsystem->count() > 0) {
        QWidget* page = tabSubsystem->widget(0);
        tabSubsystem->removeTab(0);
        delete page;
    }
    connect(tabSubsystem, &QTabWidget::tabCloseRequested, this, &PredictorVM::tab_close_requested);
    new TabWidthFloor(tabSubsystem);
    connect(saveCommandsButton, &QPushButton::clicked, this, [this] { save_to_file(); });
    connect(darkCheckBox, &QCheckBox::clicked, this, [this] { change_theme(); });

    init_list();
    set_tooltips();
    answers = new DeploymentAnswers(this);
    deployment_box = new DeploymentBox(groupBox);
    deploymentLayout->addRow(deployment_box);
    connect(deployment_box, &DeploymentBox::edited, this, [this] {
        answers->follow_water();
        valueChanged();
    });
    fit_panel = new FitPanel(predictionGroupBox->parentWidget());
    rightLayout->insertWidget(rightLayout->indexOf(answers->view) + 1, fit_panel);
    // Like the panel's own, the fixed tooltips come only with the descriptions file.
    if (!deploymentDurationSpinBox->toolTip().isEmpty()) {
        deployment_box->set_tooltips();
        fit_panel->set_tooltips();
    }
    connect(fit_panel, &FitPanel::opened, this, [this] { fit_panel->show_plan(plan_of(*this)); });
    connect(fit_panel, &FitPanel::apply, this,
            [this](const Plan& plan) { apply_plan(*this, plan); });
    guard_inputs(parent);
    // One command per line, its columns aligned; a long line scrolls sideways.
    commandFileTextBrowser->setLineWrapMode(QTextEdit::NoWrap);
    commandFileTextBrowser->setFont(monospace_font());

    const auto changed = [this] { valueChanged(); };
    connect(deploymentDurationSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, changed);
    connect(ceiDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, changed);
    connect(cwsSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, changed);
    // Temperature and speed of sound change the predictions and the CWSS line; the ADCP
    // depth is informative only.
    connect(cwtSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, changed);
    connect(speedOfSoundSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            changed);
    connect(cerecordCheckBox, &QCheckBox::stateChanged, this, changed);
    for (QComboBox* box : {dataFormatComboBox, coordinateTransformComboBox, batteryTypeComboBox}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
    }
    connect(numBatteriesSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, changed);
    connect(storageSizeSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, changed);

    dataFormatComboBox->setCurrentIndex(dataFormatComboBox->findData("CVB"));
    coordinateTransformComboBox->setEnabled(false);
    cerecordCheckBox->setChecked(true);

    show_begin_message();
    calculate();
}

void PredictorVM::init_list() {
    static const char* const subsystems[][2] = {
        {"2 - 1200kHz", "2"},
        {"3 - 600kHz", "3"},
        {"4 - 300kHz", "4"},
        {"6 - 1200kHz 45 degree offset", "6"},
        {"7 - 600kHz 45 degree offset", "7"},
        {"8 - 300kHz 45 degree offset", "8"},
        {"A - 1200kHz Vertical", "A"},
        {"B - 600kHz Vertical", "B"},
        {"C - 300kHz Vertical", "C"},
        {"D - 150kHz Vertical", "D"},
        {"E - 75kHz Vertical", "E"},
    };
    for (const auto& [text, code] : subsystems) subsystemComboBox->addItem(text, code);
    for (const char* format : {"CVB", "PD0"}) dataFormatComboBox->addItem(format, format);
    for (const char* transform : {"Beam", "Instrument", "Earth", "Ship"}) {
        coordinateTransformComboBox->addItem(transform, transform);
    }
    batteryTypeComboBox->addItem("Alkaline [440 W-Hr]", 440);
    batteryTypeComboBox->addItem("Lithium [2100 W-Hr]", 2100);
    for (QComboBox* box : {subsystemComboBox, dataFormatComboBox, coordinateTransformComboBox,
                           batteryTypeComboBox}) {
        box->setCurrentIndex(0);
    }
}

void PredictorVM::set_tooltips() {
    const auto json = get_json();
    if (!json) return;
    const std::pair<QWidget*, const char*> described[] = {
        {ceiDoubleSpinBox, "CEI"},
        {cwsSpinBox, "CWS"},
        {cwtSpinBox, "CWT"},
        {ctdSpinBox, "CTD"},
        {dataFormatComboBox, "CEOUTPUT"},
        {speedOfSoundSpinBox, "CWSS"},
        {cerecordCheckBox, "CERECORD"},
    };
    for (const auto& [widget, name] : described) {
        if (const auto tip = json->tooltip(name, std::cout)) widget->setToolTip(qs(*tip));
    }
    deploymentDurationSpinBox->setToolTip(tr("Number of days the ADCP will be deployed."));
    predictionGroupBox->setToolTip(
        tr("Prediction results from all the subsystem configurations combined."));
    commandFileGroupBox->setToolTip(
        tr("Command file generated from all the subsystem configurations."));
    subsystemConfigGroupBox->setToolTip(tr("Select a subsystem to create a configuration."));
    saveCommandsButton->setToolTip(
        tr("Save the commands to a text file.\nThe file will be saved to the Desktop folder in "
           "your home folder (%1).\nThe file name will be the date and time.")
            .arg(QDir::toNativeSeparators(command_file_folder())));
    dataFormatComboBox->setToolTip(
        tr("Select the data format.  CVB = Corvane Binary.  PD0 is an industry standard format "
           "used on TRDI systems."));
    coordinateTransformComboBox->setToolTip(
        tr("Select the coordinate Transform for PD0.  Beam = Raw Data, Instrument = X,Y,Z,Err, "
           "Earth=East,North,Vert,Err"));
    batteryTypeComboBox->setToolTip(
        tr("Set the battery type to accurately calculate how many batteries will be used.  "
           "Default is an alkaline battery."));
    numBatteriesSpinBox->setToolTip(
        tr("Set the number of batteries that will be used in the deployment to accurately "
           "calculate how many days the ADCP will last."));
    storageSizeSpinBox->setToolTip(
        tr("Set size of the internal and external SD cards to accurately calculate the "
           "deployment length.  The default is 32GB."));
}

std::vector<SubsystemVM*> PredictorVM::tabs() const {
    std::vector<SubsystemVM*> out;
    for (int i = 0; i < tabSubsystem->count(); ++i) {
        if (auto* tab = qobject_cast<SubsystemVM*>(tabSubsystem->widget(i))) out.push_back(tab);
    }
    return out;
}

void PredictorVM::insert_tab(SubsystemVM* tab, const std::string& code) {
    const QString label = tab_label(code);
    tabSubsystem->addTab(tab, label);
    cepo_list.push_back(code);
}

void PredictorVM::add_subsystem() {
    const std::string code = subsystemComboBox->currentData().toString().toStdString();
    auto* tab = new SubsystemVM(tabSubsystem, this, code);
    insert_tab(tab, code);
    updateBurstID();
    calculate();
    show_status(tab_label(code) + tr(" added to configuration."));
}

void PredictorVM::clone_subsystem(const SubsystemVM* source) {
    if (!source) return;
    const std::string code = source->ss_code;
    auto* tab = new SubsystemVM(tabSubsystem, this, code, source);
    insert_tab(tab, code);
    calculate();
    show_status(tab_label(code) + tr(" added to configuration."));
}

void PredictorVM::tab_close_requested(int index) {
    if (index < 0 || index >= tabSubsystem->count()) return;
    QWidget* page = tabSubsystem->widget(index);
    tabSubsystem->removeTab(index);
    // The close may come from inside the tab's own handler, so the tab goes only once
    // control is back in the event loop.
    page->deleteLater();
    if (static_cast<std::size_t>(index) < cepo_list.size()) {
        cepo_list.erase(cepo_list.begin() + index);
    }
    if (tabSubsystem->count() == 0) show_begin_message();
    calculate();
}

void PredictorVM::valueChanged(int /*value*/) {
    const bool cvb = dataFormatComboBox->currentText() == "CVB";
    coordinateTransformComboBox->setEnabled(!cvb);
    for (SubsystemVM* tab : tabs()) {
        for (QCheckBox* box : tab->cvb_only_boxes()) box->setEnabled(cvb);
    }
    calculate();
}

void PredictorVM::hold_calculation(bool held) {
    held_ = held;
    if (!held && pending_) calculate();
}

void PredictorVM::calculate() {
    if (held_) {
        pending_ = true;
        return;
    }
    pending_ = false;
    // The tabs' calculations change no setting of the panel: it is read once for all.
    const PanelPlan panel = panel_plan_of(*this);
    const std::vector<SubsystemVM*> all = tabs();
    std::vector<TabResults> results;
    for (SubsystemVM* tab : all) {
        tab->calculate(panel, static_cast<int>(all.size()));
        results.push_back(tab->results());
    }
    const PanelTotals totals = panel_totals(panel, results);
    calc_power = totals.power_wh;
    calc_data = totals.data_bytes;
    calc_num_batt = totals.num_batteries;
    powerLabel->setText(qs(totals.power));
    numBatteriesLabel->setText(qs(totals.num_batteries_text));
    dataUsageLabel->setText(qs(totals.data_usage));
    batteryProgressBar->setValue(totals.battery_bar_percent);

    // An empty card is taken as 32 GB, and the box says so.
    if (storageSizeSpinBox->value() == 0) {
        storageSizeSpinBox->setValue(32);  // runs a nested recalculation
    }
    dataUsageProgressBar->setValue(totals.data_bar_percent);

    show_water_and_recording();
    if (answers) answers->show_answers(panel, results);
    if (fit_panel && fit_panel->wants_plan()) fit_panel->show_plan(plan_of(*this));
    update_command_file();
    emit recalculated();
}

void PredictorVM::show_water_and_recording() {
    const bool dark = darkCheckBox->isChecked();
    const bool fresh = cwsSpinBox->value() <= 5;
    salinityLabel->setText(fresh ? tr("Fresh Water") : tr("Salt Water"));
    salinityLabel->setStyleSheet(fresh ? fresh_water_style(dark) : "");
    const bool recording = cerecordCheckBox->isChecked();
    recordingLabel->setText(recording ? tr("Recording ON") : tr("Recording OFF"));
    recordingLabel->setStyleSheet(recording ? "" : recording_off_style(dark));
}

void PredictorVM::updateStandardorBurstPinging(bool enabled) {
    for (SubsystemVM* tab : tabs()) tab->cbiEnabledCheckBox->setChecked(enabled);
}

void PredictorVM::updateBurstID() {
    int burst_id = 1;
    int interleave = 0;
    for (SubsystemVM* tab : tabs()) {
        if (tab->cbiInterleaveSpinBox->value() > 0) interleave = tab->cbiInterleaveSpinBox->value();
        tab->cbiBurstIdSpinBox->setValue(burst_id);
        if (interleave <= 0) {
            ++burst_id;
        } else {
            --interleave;
        }
    }
}

void PredictorVM::update_command_file() {
    show_plain_text(commandFileTextBrowser, qs(command_file_text(plan_of(*this))));
}

void PredictorVM::save_to_file() {
    // Without a subsystem the CEPO line names none, and the instrument cannot use the file.
    if (cepo_list.empty()) {
        show_status(tr("Command file not saved: add a subsystem first."));
        return;
    }
    const QString name = QDateTime::currentDateTime().toString("yyyyMMddHHmmss") + "_CVI_CFG.txt";
    const QString path = QDir(command_file_folder()).filePath(name);
    // The text goes to a temporary file beside the target and is renamed over it only
    // once complete, so a failed save never leaves a half-written command file.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(commandFileTextBrowser->toPlainText().toUtf8());
        if (file.commit()) {
            show_status(tr("File saved to ") + path);
            return;
        }
    }
    show_status(tr("Command file not saved to ") + path + ": " + file.errorString());
}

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
