/*
 * Holds the form for a deployment's facts and moves them to and from a PanelPlan. show_plan()
 * fills the fields with their signals blocked and apply_to() reads them back, while user edits go
 * out as edited() with the field's name and refused or corrected input as message(). Latitude and
 * longitude are text fields, since they can be empty for "not set". They therefore have their own
 * validator and a finishing step on Enter or loss of focus, which falls back on the position last
 * given to show_plan().
 */
#include "DeploymentBox.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "InputGuard.h"
#include "SettingWidgets.h"
#include "ViewText.h"

namespace {

namespace L = plan_limits;

// Takes a comma typed as the decimal separator for the point, as the number boxes do.
class PositionValidator : public QDoubleValidator {
public:
    using QDoubleValidator::QDoubleValidator;
    State validate(QString& input, int& pos) const override {
        // Changes the field's own text: "54,5" becomes "54.5". One character replaces one, so the
        // cursor position stays right.
        input.replace(QLatin1Char(','), QLatin1Char('.'));
        return QDoubleValidator::validate(input, pos);
    }
};

// A position field: a number within `limits` typed with a point or a comma, or nothing.
void set_position_field(QLineEdit* edit, const SpinLimits& limits) {
    // The edit is the validator's parent and deletes it.
    auto* v = new PositionValidator(limits.minimum, limits.maximum, limits.decimals, edit);
    // Standard notation refuses exponents such as "1e1", and the C locale makes the point the
    // decimal sign whatever the system uses.
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(QLocale::c());
    edit->setValidator(v);
}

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
    // QLocale also reads "inf" and "nan" as numbers, hence the finite check. A number outside the
    // limits is not clamped here; finish_position() deals with it once typing ends.
    if (ok && std::isfinite(v) && v >= limits.minimum && v <= limits.maximum) {
        out = widget_value(v, limits);
    }
}

// True when the field holds a position within its limits, or nothing.
bool holds_position(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return true;
    int pos = 0;
    // validate() may rewrite the text it is given, so it gets a copy. "-" is only Intermediate, a
    // possible start of a number, and so counts as no position.
    QString copy = text;
    return edit->validator()->validate(copy, pos) == QValidator::Acceptable;
}

// Runs `setter` with the widget's signals blocked, so that filling a field from code is not
// announced as a user's edit. The blocker restores the previous state on return.
template <class W>
void set_quietly(W* widget, const auto& setter) {
    const QSignalBlocker quiet(widget);
    setter(widget);
}

}  // namespace

DeploymentBox::DeploymentBox(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // The list and the limits are set before the signals are connected below, as both can change a
    // value and would otherwise emit edited().
    fill_list(orientationComboBox, *find_setting("orientation", false));
    set_position_field(latitudeLineEdit, L::latitude_deg);
    set_position_field(longitudeLineEdit, L::longitude_deg);
    for (QDoubleSpinBox* box : {waterDepthDoubleSpinBox, batteryReserveDoubleSpinBox}) {
        box->setLocale(QLocale::c());
    }
    set_limits(waterDepthDoubleSpinBox, *find_setting("water_depth_m", false));
    set_limits(batteryReserveDoubleSpinBox, *find_setting("battery_reserve_pct", false));

    const std::pair<QLineEdit*, const char*> texts[] = {
        {nameLineEdit, "Name"},         {siteLineEdit, "Site"},
        {latitudeLineEdit, "Latitude"}, {longitudeLineEdit, "Longitude"},
        {serialLineEdit, "Serial"},
    };
    for (const auto& [edit, what] : texts) {
        // textEdited comes only from the user's typing, not from setText(). `what` is copied into
        // the lambda because the array ends with the constructor; the literal it points to does
        // not.
        connect(edit, &QLineEdit::textEdited, this, [this, what = what] { emit edited(tr(what)); });
    }
    connect(waterDepthDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this] { emit edited(tr("Water Depth")); });
    connect(batteryReserveDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this] { emit edited(tr("Battery Reserve")); });
    connect(orientationComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { emit edited(tr("Orientation")); });
    connect(notesPlainTextEdit, &QPlainTextEdit::textChanged, this,
            [this] { emit edited(tr("Notes")); });
    // Tab moves on to the next field, as everywhere else in the form.
    notesPlainTextEdit->setTabChangesFocus(true);
    for (QLineEdit* edit : {latitudeLineEdit, longitudeLineEdit}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this,
                [this, edit] { emit message(refused_key_message(field_name(edit))); });
    }
}

// Watches the two position fields. QLineEdit's editingFinished would not do, as it is held back
// while the validator does not accept the text, which is just when finish_position() has work to
// do. The event is passed on, so the field still handles the key or focus change itself.
bool DeploymentBox::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut) finish_position(edit);
    if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) finish_position(edit);
    }
    return QWidget::eventFilter(watched, event);
}

// Settles what was typed once the user leaves the field or presses Enter. Empty text stands as
// "not set", text that is no number gives way to the last shown position, and a number outside the
// limits is replaced by one that fits.
void DeploymentBox::finish_position(QLineEdit* edit) {
    const bool latitude = edit == latitudeLineEdit;
    const SpinLimits& limits = latitude ? L::latitude_deg : L::longitude_deg;
    const std::optional<double>& shown = latitude ? latitude_shown_ : longitude_shown_;
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return;
    const QString what = latitude ? tr("Latitude") : tr("Longitude");
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) {
        const QString kept = shown ? position_text(shown) : tr("not set");
        // Goes back to the position last passed to show_plan(), or to an empty field if there was
        // none. The message names the rejected text and what was kept.
        set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(shown)); });
        emit message(not_a_number_message(field_name(edit), text, kept));
        return;
    }
    const QString clamped =
        clamp_message(field_name(edit), v, limits.minimum, limits.maximum, false);
    // No message means the number needed no correction, so the text stays as typed.
    if (clamped.isEmpty()) return;
    set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(widget_value(v, limits))); });
    // Has to be sent by hand: setText() does not emit textEdited, so nobody would learn of the
    // corrected value.
    emit edited(what);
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
    // Remembered for finish_position(), which restores them when the typed text is no number.
    latitude_shown_ = p.latitude_deg;
    longitude_shown_ = p.longitude_deg;
    PanelPlan shown;
    // Reads the fields back into a fresh plan to compare positions by value, not by text: "54.50"
    // already shows 54.5 and is left alone. A half-typed field reads as not set.
    apply_to(shown);
    const std::pair<QLineEdit*, bool> positions[] = {
        {latitudeLineEdit, shown.latitude_deg != p.latitude_deg},
        {longitudeLineEdit, shown.longitude_deg != p.longitude_deg},
    };
    for (const auto& [edit, differs] : positions) {
        // A field being typed in that holds no position yet ("-", "-3.") keeps its text: the
        // next key goes on from what the user typed.
        if (!differs || (edit->hasFocus() && !holds_position(edit))) continue;
        const std::optional<double>& deg =
            edit == latitudeLineEdit ? p.latitude_deg : p.longitude_deg;
        set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(deg)); });
    }
    // setPlainText() would reset the cursor and the undo history, so equal notes are not written
    // again.
    if (notesPlainTextEdit->toPlainText() != qs(p.notes)) {
        set_quietly(notesPlainTextEdit, [&](QPlainTextEdit* e) { e->setPlainText(qs(p.notes)); });
    }
    set_quietly(waterDepthDoubleSpinBox, [&](QDoubleSpinBox* b) { b->setValue(p.water_depth_m); });
    set_quietly(batteryReserveDoubleSpinBox,
                [&](QDoubleSpinBox* b) { b->setValue(p.battery_reserve_pct); });
    set_quietly(orientationComboBox, [&](QComboBox* c) {
        // findData() returns -1 for an orientation that is not in the list; max() turns that into
        // the first entry.
        c->setCurrentIndex(std::max(0, c->findData(qs(p.orientation))));
    });
}

// Writes the box's nine facts and leaves the rest of `p` alone. A position that is half typed or
// out of limits keeps the value `p` came with, so the caller's choice of `p` matters: a current
// plan keeps its old position, a fresh one ends up with none.
void DeploymentBox::apply_to(PanelPlan& p) const {
    p.name = nameLineEdit->text().toStdString();
    p.site = siteLineEdit->text().toStdString();
    p.serial = serialLineEdit->text().toStdString();
    // The limit counts QString characters before the conversion to UTF-8, so notes with accented
    // letters can take more bytes than that.
    p.notes =
        notesPlainTextEdit->toPlainText().left(static_cast<int>(L::kLongestNotes)).toStdString();
    read_position(latitudeLineEdit, L::latitude_deg, p.latitude_deg);
    read_position(longitudeLineEdit, L::longitude_deg, p.longitude_deg);
    p.water_depth_m = waterDepthDoubleSpinBox->value();
    // The item's data, not its visible label, is stored; show_plan() looks the entry up by the
    // same data.
    p.orientation = orientationComboBox->currentData().toString().toStdString();
    p.battery_reserve_pct = batteryReserveDoubleSpinBox->value();
}

// Copies the same nine facts that apply_to() writes, so a fact added to one belongs in the other
// too. Unlike there, a position not set in `from` clears the one in `to`.
void take_facts(const PanelPlan& from, PanelPlan& to) {
    to.name = from.name;
    to.site = from.site;
    to.latitude_deg = from.latitude_deg;
    to.longitude_deg = from.longitude_deg;
    to.serial = from.serial;
    to.notes = from.notes;
    to.water_depth_m = from.water_depth_m;
    to.orientation = from.orientation;
    to.battery_reserve_pct = from.battery_reserve_pct;
}
