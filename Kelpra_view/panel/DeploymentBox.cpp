#include "DeploymentBox.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "BoxValue.h"
#include "InputGuard.h"
#include "SettingWidgets.h"
#include "UndoKeys.h"
#include "ViewText.h"

using kelpra::find_setting;
using kelpra::number_text;
using kelpra::PanelPlan;
using kelpra::SpinLimits;
using kelpra::widget_value;

namespace {

namespace L = kelpra::plan_limits;

// Takes a comma typed as the decimal separator for the point, as the number boxes do.
class PositionValidator : public QDoubleValidator {
public:
    using QDoubleValidator::QDoubleValidator;
    State validate(QString& input, int& pos) const override {
        input.replace(QLatin1Char(','), QLatin1Char('.'));
        return QDoubleValidator::validate(input, pos);
    }
};

// A position field: a number within `limits` typed with a point or a comma, or nothing.
void set_position_field(QLineEdit* edit, const SpinLimits& limits) {
    auto* v = new PositionValidator(limits.minimum, limits.maximum, limits.decimals, edit);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale::c());
    edit->setValidator(v);
}

// The limits of the catalogue's panel setting `key`.
const SpinLimits& limits_of(const char* key) { return find_setting(key, false)->limits; }

QString position_text(const std::optional<double>& deg) {
    return deg ? qs(number_text(*deg)) : QString();
}

// The position a field holds: empty is not set; a number within the limits is kept as the
// plan file keeps it; anything else (text being typed) leaves `out` as it is.
void read_position(const QLineEdit* edit, const SpinLimits& limits, std::optional<double>& out) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        out.reset();
        return;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (ok && std::isfinite(v) && v >= limits.minimum && v <= limits.maximum) {
        out = widget_value(v, limits);
    }
}

// True when the field holds a position within its limits, or nothing.
bool holds_position(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return true;
    int pos = 0;
    QString copy = text;
    return edit->validator()->validate(copy, pos) == QValidator::Acceptable;
}

template <class W>
void set_quietly(W* widget, const auto& setter) {
    const QSignalBlocker quiet(widget);
    setter(widget);
}

}  // namespace

DeploymentBox::DeploymentBox(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    fill_list(orientationComboBox, *find_setting("orientation", false));
    numbers_ = {
        {latitudeLineEdit, "latitude_deg", &PanelPlan::latitude_deg, {}},
        {longitudeLineEdit, "longitude_deg", &PanelPlan::longitude_deg, {}},
        {expectedCurrentLineEdit, "expected_current_m_s", &PanelPlan::expected_current_m_s, {}},
        {waveHeightLineEdit, "wave_height_m", &PanelPlan::wave_height_m, {}},
        {wavePeriodLineEdit, "wave_period_s", &PanelPlan::wave_period_s, {}},
        {obstacleDistanceLineEdit, "obstacle_distance_m", &PanelPlan::obstacle_distance_m, {}},
    };
    for (const NumberField& f : numbers_) set_position_field(f.edit, limits_of(f.key));
    for (QDoubleSpinBox* box : {waterDepthDoubleSpinBox, batteryReserveDoubleSpinBox}) {
        box->setLocale(QLocale::c());
    }
    set_limits(waterDepthDoubleSpinBox, *find_setting("water_depth_m", false));
    set_limits(batteryReserveDoubleSpinBox, *find_setting("battery_reserve_pct", false));

    const std::pair<QLineEdit*, const char*> texts[] = {
        {nameLineEdit, "name"},
        {siteLineEdit, "site"},
        {serialLineEdit, "serial"},
    };
    for (const auto& [edit, key] : texts) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit = edit, key = key] {
            emit edited(key, json_value(edit->text().toStdString()));
        });
    }
    for (const NumberField& f : numbers_) {
        connect(f.edit, &QLineEdit::textEdited, this, [this, edit = f.edit] { send_position(edit); });
    }
    connect(waterDepthDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) {
                emit edited("water_depth_m", json_value(box_value(*waterDepthDoubleSpinBox, v)));
            });
    connect(batteryReserveDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) {
                emit edited("battery_reserve_pct",
                            json_value(box_value(*batteryReserveDoubleSpinBox, v)));
            });
    connect(orientationComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        emit edited("orientation",
                    json_value(orientationComboBox->currentData().toString().toStdString()));
    });
    connect(notesPlainTextEdit, &QPlainTextEdit::textChanged, this, [this] {
        emit edited("notes", json_value(notesPlainTextEdit->toPlainText()
                                            .left(static_cast<int>(L::kLongestNotes))
                                            .toStdString()));
    });
    // Tab moves on to the next field, as everywhere else in the form.
    notesPlainTextEdit->setTabChangesFocus(true);
    for (const NumberField& f : numbers_) {
        QLineEdit* edit = f.edit;
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this,
                [this, edit] { emit message(refused_key_message(field_name(edit))); });
    }
}

bool DeploymentBox::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut) finish_position(edit);
    if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) finish_position(edit);
    }
    return QWidget::eventFilter(watched, event);
}

DeploymentBox::NumberField& DeploymentBox::number_field(const QLineEdit* edit) {
    return *std::find_if(numbers_.begin(), numbers_.end(),
                         [edit](const NumberField& f) { return f.edit == edit; });
}

void DeploymentBox::finish_position(QLineEdit* edit) {
    const NumberField& field = number_field(edit);
    const SpinLimits& limits = limits_of(field.key);
    const std::optional<double>& shown = field.shown;
    edit->setProperty(kPendingTyping, false);
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) {
        const QString kept = shown ? position_text(shown) : tr("not set");
        set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(shown)); });
        emit message(not_a_number_message(field_name(edit), text, kept));
        return;
    }
    const QString clamped =
        clamp_message(field_name(edit), v, limits.minimum, limits.maximum, false);
    if (clamped.isEmpty()) return;
    set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(widget_value(v, limits))); });
    send_position(edit);
    emit message(clamped);
}

void DeploymentBox::set_tooltips() {
    waterDepthDoubleSpinBox->setToolTip(
        tr("Depth of the water at the site; 0 when unknown. Looking down, the seabed lies this "
           "deep."));
    orientationComboBox->setToolTip(
        tr("Where the transducers look: down to the seabed, or up to the surface (a moored or "
           "seafloor ADCP)."));
    batteryReserveDoubleSpinBox->setToolTip(
        tr("Share of the battery energy the plan must leave unused; the verdict says \"fits\" "
           "only with it left."));
    latitudeLineEdit->setToolTip(
        tr("Latitude in degrees, north positive; the computed speed of sound turns depth into "
           "pressure with it."));
    for (const NumberField& f : numbers_) {
        const char* tip = find_setting(f.key, false)->tooltip;
        if (*tip) f.edit->setToolTip(tr(tip));
    }
}

void DeploymentBox::show_plan(const PanelPlan& p) {
    // Fields that already show the value are left alone, so the cursor stays where it is.
    const std::pair<QLineEdit*, QString> texts[] = {
        {nameLineEdit, qs(p.name)},
        {siteLineEdit, qs(p.site)},
        {serialLineEdit, qs(p.serial)},
    };
    for (const auto& [edit, text] : texts) {
        if (edit->text() != text) set_quietly(edit, [&](QLineEdit* e) { e->setText(text); });
    }
    for (NumberField& f : numbers_) {
        f.shown = p.*f.member;
        std::optional<double> held;
        read_position(f.edit, limits_of(f.key), held);
        // A field being typed in that holds no number yet ("-", "-3.") keeps its text: the
        // next key goes on from what the user typed.
        if (held == f.shown || (f.edit->hasFocus() && !holds_position(f.edit))) continue;
        set_quietly(f.edit, [&](QLineEdit* e) { e->setText(position_text(f.shown)); });
    }
    if (notesPlainTextEdit->toPlainText() != qs(p.notes)) {
        set_quietly(notesPlainTextEdit, [&](QPlainTextEdit* e) { e->setPlainText(qs(p.notes)); });
    }
    set_quietly(waterDepthDoubleSpinBox, [&](QDoubleSpinBox* b) { b->setValue(p.water_depth_m); });
    set_quietly(batteryReserveDoubleSpinBox,
                [&](QDoubleSpinBox* b) { b->setValue(p.battery_reserve_pct); });
    set_quietly(orientationComboBox, [&](QComboBox* c) {
        c->setCurrentIndex(std::max(0, c->findData(qs(p.orientation))));
    });
}

void DeploymentBox::send_position(QLineEdit* edit) {
    const char* key = number_field(edit).key;
    const SpinLimits& limits = limits_of(key);
    if (edit->text().trimmed().isEmpty()) {
        edit->setProperty(kPendingTyping, false);
        emit edited(key, "null");
        return;
    }
    std::optional<double> deg;
    read_position(edit, limits, deg);
    // Half-typed ("-", "3."): the plan has not taken it, and the box's own undo works on it.
    edit->setProperty(kPendingTyping, !deg.has_value());
    if (deg) emit edited(key, json_value(*deg));
}
