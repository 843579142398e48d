#include "DeploymentBox.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"
#include "ADCP/Plan/TypedInput.h"
#include "BoxValue.h"
#include "InputGuard.h"
#include "SettingWidgets.h"
#include "UndoKeys.h"
#include "ViewText.h"

using kelpra::number_text;
using kelpra::PanelPlan;
using kelpra::Setting;
using kelpra::SettingKind;
using kelpra::settings_catalogue;
using kelpra::SpinLimits;

namespace {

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
    const std::optional<double> v = kelpra::typed_number(text.toStdString());
    if (v && *v >= limits.minimum && *v <= limits.maximum) out = *v;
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
    for (const Setting& s : settings_catalogue()) {
        if (!s.in_deployment_box) continue;
        QWidget* w = findChild<QWidget*>(s.widget);
        fields_.emplace_back(w, &s);
        wire(w, s);
        // Read out as the panel's other boxes without a tooltip are.
        if (!*s.tooltip) describe_by_group(w, s);
    }
    // Tab moves on to the next field, as everywhere else in the form.
    notesPlainTextEdit->setTabChangesFocus(true);
}

void DeploymentBox::wire(QWidget* w, const Setting& s) {
    const std::string key = s.key;
    if (s.kind == SettingKind::Position) {
        auto* edit = static_cast<QLineEdit*>(w);
        numbers_.push_back({edit, &s, {}});
        set_position_field(edit, s.limits);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { send_position(edit); });
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this,
                [this, &s] { emit message(qs(kelpra::refused_key_notice(s))); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit, key] { emit edited(key, edit->text().toStdString()); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        // The whole text goes to the plan, which keeps what it can and says so.
        connect(text, &QPlainTextEdit::textChanged, this,
                [this, text, key] { emit edited(key, text->toPlainText().toStdString()); });
    } else if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
        box->setLocale(QLocale::c());
        set_limits(box, s);
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, box, key](double v) { emit edited(key, box_value(*box, v)); });
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        fill_list(list, s);
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, list, key] {
            emit edited(key, list->currentData().toString().toStdString());
        });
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
    const Setting& s = *field.setting;
    const std::optional<double>& shown = field.shown;
    edit->setProperty(kPendingTyping, false);
    show_typing_hint(edit, QString());
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return;
    const std::optional<double> typed = kelpra::typed_number(text.toStdString());
    if (!typed) {
        set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(shown)); });
        emit message(qs(kelpra::not_a_number_notice(s, text.toStdString(), shown)));
        return;
    }
    const double kept = kelpra::kept_value(s, *typed);
    if (kept == *typed) return;  // taken as it was typed
    // The field shows what the plan keeps, and the plan says what it kept.
    set_quietly(edit, [&](QLineEdit* e) { e->setText(position_text(kept)); });
    emit edited(s.key, *typed);
}

void DeploymentBox::set_tooltips() {
    for (const auto& [w, s] : fields_) {
        if (*s->tooltip) w->setToolTip(tr(s->tooltip));
    }
}

void DeploymentBox::show_plan(const PanelPlan& p) {
    // Fields that already show the value are left alone, so the cursor stays where it is.
    const kelpra::TabPlan no_tab;
    for (const auto& [w, s] : fields_) {
        if (s->kind == SettingKind::Position) continue;
        kelpra::with_value(*s, p, no_tab, [&, w = w](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                const QString text = qs(v);
                if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text() != text) {
                    set_quietly(edit, [&](QLineEdit* e) { e->setText(text); });
                } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w);
                           plain && plain->toPlainText() != text) {
                    // Where the plan cut what was typed, the cursor stays where it was.
                    const int at = std::min(plain->textCursor().position(), int(text.size()));
                    set_quietly(plain, [&](QPlainTextEdit* e) { e->setPlainText(text); });
                    QTextCursor cursor = plain->textCursor();
                    cursor.setPosition(at);
                    plain->setTextCursor(cursor);
                } else if (auto* list = qobject_cast<QComboBox*>(w)) {
                    set_quietly(list, [&](QComboBox* c) {
                        c->setCurrentIndex(std::max(0, c->findData(text)));
                    });
                }
            } else if constexpr (std::is_same_v<V, double>) {
                if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
                    set_quietly(box, [&](QDoubleSpinBox* b) { b->setValue(v); });
                }
            }
        });
    }
    for (NumberField& f : numbers_) {
        f.shown = p.*std::get<std::optional<double> PanelPlan::*>(f.setting->member);
        std::optional<double> held;
        read_position(f.edit, f.setting->limits, held);
        // A field being typed in that holds no number yet ("-", "-3.") keeps its text: the
        // next key goes on from what the user typed.
        if (held == f.shown || (f.edit->hasFocus() && !holds_position(f.edit))) continue;
        set_quietly(f.edit, [&](QLineEdit* e) { e->setText(position_text(f.shown)); });
    }
}

void DeploymentBox::send_position(QLineEdit* edit) {
    const Setting& setting = *number_field(edit).setting;
    const std::string key = setting.key;
    const SpinLimits& limits = setting.limits;
    show_typing_hint(edit, qs(kelpra::typing_hint(setting, edit->text().toStdString())));
    if (edit->text().trimmed().isEmpty()) {
        edit->setProperty(kPendingTyping, false);
        emit edited(key, kelpra::SettingValue());
        return;
    }
    std::optional<double> deg;
    read_position(edit, limits, deg);
    // Half-typed ("-", "3."): the plan has not taken it, and the box's own undo works on it.
    edit->setProperty(kPendingTyping, !deg.has_value());
    if (deg) emit edited(key, *deg);
}
