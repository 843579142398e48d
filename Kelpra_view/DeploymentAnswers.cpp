/*
 * Adds a deployment start, a "Calculate" box and the answers view to an existing PredictorVM panel
 * and keeps them in step with it. A new start runs the panel's calculate(). A change of
 * temperature, salinity or depth goes through follow_water(), which writes the computed speed into
 * the speed box and leaves the recalculation to that box's own change. show_answers() takes the
 * tabs' results, keeps the answers worked out from them and colours the verdict and the bars.
 * start_set_ tells a start that a user or a plan chose from the default one.
 */
#include "DeploymentAnswers.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/SoundSpeed.h"
#include "AnswersView.h"
#include "DeploymentBox.h"
#include "EngineMessages.h"
#include "ViewText.h"
#include "predictor_vm.h"

// The extern declarations in the header give these constants external linkage; a const pointer at
// namespace scope would otherwise be local to this file.
const char* const kShortfallBarStyle =
    "QProgressBar { border: 2px solid #e74c3c; border-radius: 3px; text-align: center;"
    " background-color: rgba(231, 76, 60, 60); }"
    " QProgressBar::chunk { background-color: #e74c3c; }";

const char* const kShortfallVerdictStyle = "color: #e74c3c;";
const char* const kBelowReserveVerdictStyle = "color: #e67e22;";

namespace {

// The next full hour from now, local time.
QDateTime next_full_hour() {
    const QDateTime now = QDateTime::currentDateTime();
    const QTime hour(now.time().hour(), 0);
    // 14:37 is cut to 14:00 and gives 15:00, and 23:10 gives 00:00 of the next day. Exactly 14:00
    // also gives 15:00. Date and hour come from one reading of the clock, so they cannot straddle
    // midnight.
    return QDateTime(now.date(), hour).addSecs(3600);
}

// The look and tooltip of a bar: the shortfall, or the normal look.
void show_shortfall(QWidget* bar, bool short_of, const std::string& text) {
    const QString style = short_of ? kShortfallBarStyle : "";
    // Setting a style sheet makes Qt restyle the widget even when the text is the same, so an
    // unchanged look is skipped.
    if (bar->styleSheet() != style) bar->setStyleSheet(style);
    bar->setToolTip(qs(text));
}

}  // namespace

// The panel's widgets and layouts must exist already, as the new widgets are parented to them and
// placed beside them. The speed box's tooltip is saved here, before follow_water() can replace it.
// Signals are connected last, so the setup itself starts no calculation.
DeploymentAnswers::DeploymentAnswers(PredictorVM* panel)
    : QObject(panel),
      start_edit(new QDateTimeEdit(next_full_hour(), panel->groupBox)),
      calculate_box(new QCheckBox(tr("Calculate"), panel->systemSettingsGroupBox)),
      view(new AnswersView(panel->predictionGroupBox->parentWidget())),
      panel_(panel),
      speed_tooltip_(panel->speedOfSoundSpinBox->toolTip()) {
    start_edit->setObjectName("deploymentStartDateTimeEdit");
    start_edit->setDisplayFormat("yyyy-MM-dd HH:mm");
    start_edit->setCalendarPopup(true);
    // One row across both columns: the date and time need more room than the field column.
    auto* start_row = new QWidget(panel->groupBox);
    auto* start_layout = new QHBoxLayout(start_row);
    start_layout->setContentsMargins(0, 0, 0, 0);
    auto* start_label = new QLabel(tr("Deployment Start"), start_row);
    start_label->setBuddy(start_edit);
    start_layout->addWidget(start_label);
    start_layout->addWidget(start_edit, 1);
    panel->deploymentLayout->addRow(start_row);

    calculate_box->setObjectName("speedOfSoundCalculateCheckBox");
    int row = 0;
    QFormLayout::ItemRole role{};
    // Only the row is used; the call wants the role as well. The empty label puts the check box in
    // the field column, right below the speed.
    panel->systemSettingsLayout->getWidgetPosition(panel->speedOfSoundSpinBox, &row, &role);
    panel->systemSettingsLayout->insertRow(row + 1, QString(), calculate_box);

    // A style sheet gives a progress bar a larger size hint; the warning look must not widen
    // the totals row.
    for (QWidget* bar : {panel->batteryProgressBar, panel->dataUsageProgressBar}) {
        bar->setMaximumWidth(bar->sizeHint().width());
    }

    panel->rightLayout->insertWidget(panel->rightLayout->indexOf(panel->predictionGroupBox) + 1,
                                     view);

    // Like the panel's own, the fixed tooltips come only with the descriptions file, whose
    // presence the panel's fixed duration tooltip tells.
    if (!panel->deploymentDurationSpinBox->toolTip().isEmpty()) {
        start_edit->setToolTip(
            tr("Local date and time the deployment starts: the recovery date and the dates the "
               "batteries run out and the card fills count from it."));
        calculate_box->setToolTip(
            tr("Compute the speed of sound from the temperature, salinity and ADCP depth."));
    }

    // Any change that gets through marks the start as set, which is why set_plan_start() blocks
    // this signal.
    connect(start_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        start_set_ = true;
        panel_->calculate();
    });
    connect(calculate_box, &QCheckBox::toggled, this, [this] { follow_water(); });
    // The latitude also enters the speed but has no connection here; follow_water() reads it
    // afresh on each call.
    for (QSpinBox* box : {panel->cwtSpinBox, panel->cwsSpinBox, panel->ctdSpinBox}) {
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { follow_water(); });
    }
}

std::string DeploymentAnswers::start_text() const {
    // set_plan_start() parses this same pattern, so a start survives the round trip to the minute.
    return start_edit->dateTime().toString("yyyy-MM-ddTHH:mm").toStdString();
}

void DeploymentAnswers::follow_water() {
    QDoubleSpinBox* speed = panel_->speedOfSoundSpinBox;
    const bool on = calculate_box->isChecked();
    speed->setReadOnly(on);
    // Switching off leaves the last computed speed in the box, now open to editing.
    if (!on) {
        speed->setToolTip(speed_tooltip_);
        return;
    }
    // Starts with no latitude, and apply_to() fills one in only if the field holds a valid
    // position. Without a deployment box, or with the field empty or half typed, 45 degrees is
    // used.
    PanelPlan facts;
    if (panel_->deployment_box) panel_->deployment_box->apply_to(facts);
    const SeaWaterSoundSpeed c =
        sea_water_sound_speed(panel_->cwtSpinBox->value(), panel_->cwsSpinBox->value(),
                              panel_->ctdSpinBox->value(), facts.latitude_deg.value_or(45.0));
    QString tip =
        tr("Computed from the temperature, salinity and ADCP depth (UNESCO sea-water "
           "equation, Wong and Zhu 1995).");
    if (c.extrapolated) {
        tip += "\n" + tr("Extrapolated: the equation holds for 0 to 40 C, 0 to 40 ppt and "
                         "depths to about 9900 m.");
    }
    speed->setToolTip(tip);
    speed->setValue(sound_speed_box_value(c));  // a change recalculates
}

void DeploymentAnswers::set_plan_start(const std::string& start) {
    const QDateTime t = QDateTime::fromString(qs(start), "yyyy-MM-ddTHH:mm");
    {
        // Unblocked, the change would mark the default start as set and calculate once more. Text
        // that does not parse is treated like an empty one.
        const QSignalBlocker quiet(start_edit);
        start_edit->setDateTime(t.isValid() ? t : next_full_hour());
    }
    start_set_ = t.isValid();
    // The blocked signal did not do this. The flag is already up to date when the calculation
    // runs.
    panel_->calculate();
}

void DeploymentAnswers::show_answers(const PanelPlan& panel, const std::vector<TabResults>& tabs) {
    // A copy, so that filling in the start leaves the caller's plan alone: there the start may be
    // empty, while dates need one to count from.
    PanelPlan shown = panel;
    shown.deployment_start = start_text();  // the dates count from the start shown
    PredictorMessages messages;
    const BatteryModel battery = read_battery_model(predictor_json_path(), &messages);
    print_engine_messages(messages);
    answers = plan_answers(shown, tabs, battery);

    view->show_answers(answers);
    view->setVisible(!tabs.empty());
    const bool fits = answers.endurance.fits();
    // Not lasting takes precedence over lasting with too little reserve.
    const QString verdict_style = !fits                   ? kShortfallVerdictStyle
                                  : answers.below_reserve ? kBelowReserveVerdictStyle
                                                          : "";
    if (view->verdict()->styleSheet() != verdict_style)
        view->verdict()->setStyleSheet(verdict_style);
    // The look and the tooltip are chosen separately: without a shortfall text the derating stands
    // alone, otherwise it follows on a second line.
    show_shortfall(panel_->batteryProgressBar, answers.battery_warning,
                   answers.battery_shortfall.empty()
                       ? answers.derating
                       : answers.battery_shortfall + "\n" + answers.derating);
    show_shortfall(panel_->dataUsageProgressBar, answers.card_warning, answers.card_shortfall);
}
