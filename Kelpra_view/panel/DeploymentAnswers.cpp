#include "DeploymentAnswers.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>

#include "AnswersView.h"
#include "DeploymentBox.h"
#include "FormSlot.h"
#include "Palette.h"
#include "PlanModel.h"
#include "SettingWidgets.h"
#include "ShowPlan.h"
#include "ViewText.h"
#include "ui_predictor_view.h"

using kelpra::PanelPlan;
using kelpra::PlanAnswers;
using kelpra::PlanEvaluation;
using kelpra::VerdictTone;

namespace {

const char* const kStartFormat = "yyyy-MM-ddTHH:mm";

// The start field's lowest value stands for "no start set".
const QDateTime kNoStart(QDate(1752, 9, 14), QTime(0, 0));

// The texts that are not empty, a line each.
std::string lines(std::initializer_list<std::string> texts) {
    std::string out;
    for (const std::string& t : texts) {
        if (!t.empty()) out += (out.empty() ? "" : "\n") + t;
    }
    return out;
}

// The look and tooltip of a bar: the shortfall, or the normal look.
void show_shortfall(QWidget* bar, bool short_of, const std::string& text) {
    const QString style = short_of ? palette::shortfall_bar_style() : QString();
    if (bar->styleSheet() != style) bar->setStyleSheet(style);
    bar->setToolTip(qs(text));
}

// A click in a date and time field selects the part clicked (year, month, ...), so that typed
// digits replace it at once; the field alone only moves the cursor there and then refuses
// the digits.
class SelectClickedSection : public QObject {
public:
    explicit SelectClickedSection(QDateTimeEdit* edit) : QObject(edit), edit_(edit) {
        if (QLineEdit* line = edit->findChild<QLineEdit*>()) line->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            !static_cast<QLineEdit*>(watched)->hasSelectedText()) {
            edit_->setSelectedSection(edit_->currentSection());
        }
        return false;
    }

private:
    QDateTimeEdit* edit_;
};

}  // namespace

DeploymentAnswers::DeploymentAnswers(PlanModel* model, Ui_CorvanePredictor* panel, QObject* parent)
    : QObject(parent),
      start_edit(new QDateTimeEdit(kNoStart, panel->startSlot)),
      calculate_box(new QCheckBox(tr("Calculate"), panel->calculateSlot)),
      view(new AnswersView(panel->answersSlot)),
      model_(model),
      form_(panel),
      speed_tooltip_(panel->speedOfSoundSpinBox->toolTip()) {
    start_edit->setObjectName("deploymentStartDateTimeEdit");
    start_edit->setDisplayFormat("yyyy-MM-dd HH:mm");
    start_edit->setCalendarPopup(true);
    new SelectClickedSection(start_edit);
    start_edit->setMinimumDateTime(kNoStart);
    start_edit->setSpecialValueText(tr("Not set"));
    // One row across both columns: the date and time need more room than the field column.
    auto* start_row = new QWidget(panel->startSlot);
    auto* start_layout = new QHBoxLayout(start_row);
    start_layout->setContentsMargins(0, 0, 0, 0);
    auto* start_label = new QLabel(tr("Deployment Start"), start_row);
    start_label->setBuddy(start_edit);
    start_layout->addWidget(start_label);
    start_layout->addWidget(start_edit, 1);
    fill_slot(panel->startSlot, start_row);

    calculate_box->setObjectName("speedOfSoundCalculateCheckBox");
    fill_slot(panel->calculateSlot, calculate_box);
    // The keyboard reaches both where they are read: "Calculate" after the speed of sound,
    // the start after the storage size.
    QWidget::setTabOrder(panel->speedOfSoundSpinBox, calculate_box);
    QWidget::setTabOrder(panel->storageSizeSpinBox, start_edit);

    // A style sheet gives a progress bar a larger size hint; the warning look must not widen
    // the totals row.
    for (QWidget* bar : {panel->batteryProgressBar, panel->dataUsageProgressBar}) {
        bar->setMaximumWidth(bar->sizeHint().width());
    }

    fill_slot(panel->answersSlot, view);

    // Like the panel's own, the fixed tooltips come only with the descriptions file, whose
    // presence the panel's fixed duration tooltip tells.
    if (!panel->deploymentDurationSpinBox->toolTip().isEmpty()) {
        start_edit->setToolTip(
            tr("Local date and time the deployment starts: the recovery date and the dates the "
               "batteries run out and the card fills count from it."));
        calculate_box->setToolTip(
            tr("Compute the speed of sound from the temperature, salinity and ADCP depth."));
    }

    connect(start_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        const std::string start = start_text();
        model_->set(std::nullopt, "deployment_start",
                    start.empty() ? kelpra::SettingValue() : kelpra::SettingValue(start),
                    start_edit->objectName());
    });
    connect(calculate_box, &QCheckBox::toggled, this,
            [this](bool on) { model_->set(std::nullopt, "sound_speed_calculated", on); });
}

std::string DeploymentAnswers::start_text() const {
    if (start_edit->dateTime() == kNoStart) return {};
    return start_edit->dateTime().toString(kStartFormat).toStdString();
}

void DeploymentAnswers::show_plan(const PanelPlan& panel, const PlanEvaluation& e, bool any_tab) {
    const PlanAnswers& shown = e.answers;
    const QDateTime start = QDateTime::fromString(qs(panel.deployment_start), kStartFormat);
    const QDateTime want = start.isValid() ? start : kNoStart;
    if (start_edit->dateTime() != want) {
        const QSignalBlocker quiet(start_edit);
        start_edit->setDateTime(want);
    }
    put_checked(calculate_box, panel.sound_speed_calculated);

    QDoubleSpinBox* speed = form_->speedOfSoundSpinBox;
    const bool on = panel.sound_speed_calculated;
    if (speed->isReadOnly() != on) speed->setReadOnly(on);
    QString tip = speed_tooltip_;
    if (on) {
        tip =
            tr("Computed from the temperature, salinity and ADCP depth (UNESCO sea-water "
               "equation, Wong and Zhu 1995).");
        if (e.view.sound_speed_extrapolated) {
            tip += "\n" + tr("Extrapolated: the equation holds for 0 to 40 C, 0 to 40 ppt and "
                             "depths to about 9900 m.");
        }
    }
    if (speed->toolTip() != tip) speed->setToolTip(tip);

    view->show_answers(shown);
    view->setVisible(any_tab);
    // Red when the plan does not last, orange when it lasts with less than the reserve left.
    const QString verdict_style =
        e.view.tone == VerdictTone::Short     ? palette::text_style(palette::shortfall)
        : e.view.tone == VerdictTone::Caution ? palette::text_style(palette::warning)
                                              : QString();
    if (view->verdict()->styleSheet() != verdict_style)
        view->verdict()->setStyleSheet(verdict_style);
    // Each bar's tooltip says what is short, what a plan that records nothing totals, and
    // what the battery bar's figure counts beside the battery days.
    show_shortfall(form_->batteryProgressBar, shown.battery_warning,
                   lines({shown.battery_shortfall, shown.idle_note,
                          "Battery bar: " + shown.battery_bar, shown.derating}));
    show_shortfall(form_->dataUsageProgressBar, shown.card_warning,
                   lines({shown.card_shortfall, shown.idle_note}));
}
