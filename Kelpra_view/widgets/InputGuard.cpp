#include "InputGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolTip>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ADCP/NumberText.h"

using kelpra::number_text;
using kelpra::whole_or_number_text;

namespace {

const char* const kGuarded = "kelpraInputGuarded";

// The number typed in `box` when it lies outside the box's range (the edit will set the
// nearest bound), with the range; absent otherwise.
struct OutOfRange {
    double typed, low, high;
};
std::optional<OutOfRange> typed_out_of_range(const QAbstractSpinBox* box) {
    bool ok = false;
    const double typed = box->locale().toDouble(box->text().trimmed(), &ok);
    if (!ok || !std::isfinite(typed)) return std::nullopt;
    double low = 0, high = 0;
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(box)) {
        low = d->minimum();
        high = d->maximum();
    } else if (const auto* i = qobject_cast<const QSpinBox*>(box)) {
        low = i->minimum();
        high = i->maximum();
    } else {
        return std::nullopt;
    }
    if (typed >= low && typed <= high) return std::nullopt;
    return OutOfRange{typed, low, high};
}

// While a number outside the range is being typed, the box says what its edit will set.
void show_limit_hint(QAbstractSpinBox* box) {
    const auto out = typed_out_of_range(box);
    const QString hint = out ? limit_hint_message(field_name(box), out->typed, out->low, out->high,
                                                  qobject_cast<QSpinBox*>(box) != nullptr)
                             : QString();
    if (box->property(kLimitHint).toString() == hint) return;
    box->setProperty(kLimitHint, hint);
    box->setAccessibleDescription(hint);
    if (hint.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), hint, box);
    }
}

// The box's own rules, except that a plain number outside the range is only unfinished
// rather than refused, so every keystroke of it stays in the box. A comma typed in a decimal
// box is taken as the decimal point, so that "1,5" reads as 1.5 whatever the keyboard's habit.
class TypedNumberValidator : public QValidator {
public:
    explicit TypedNumberValidator(QAbstractSpinBox* box)
        : QValidator(box), box_(box), decimal_(qobject_cast<QDoubleSpinBox*>(box) != nullptr) {
        const QString point = QRegularExpression::escape(box->locale().decimalPoint());
        number_.setPattern(decimal_ ? "^[+-]?\\d*(" + point + "\\d*)?$" : "^[+-]?\\d*$");
    }

    State validate(QString& input, int& pos) const override {
        if (decimal_) input.replace(',', box_->locale().decimalPoint());
        const State own = box_->validate(input, pos);
        if (own != Invalid) return own;
        return number_.match(input.trimmed()).hasMatch() ? Intermediate : Invalid;
    }
    void fixup(QString& input) const override { box_->fixup(input); }

private:
    QAbstractSpinBox* box_;
    bool decimal_;
    QRegularExpression number_;
};

QString whole_or_number_text(double v, bool whole) {
    return whole ? QString::number(std::llround(v)) : QString::fromStdString(number_text(v));
}

// The value the box holds, as messages write it.
QString value_text(const QAbstractSpinBox* box) {
    if (const auto* i = qobject_cast<const QSpinBox*>(box)) return QString::number(i->value());
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(box)) {
        return QString::fromStdString(number_text(d->value()));
    }
    return box->text();
}

// Sets the number left in the box's text as a program would: clamped and rounded, and says
// when the number was outside the range. Text the box takes as it is is left to the box; a
// text that is no number is left for the box to undo, and said.
void commit_typed_number(QAbstractSpinBox* box, const InputMessage& say) {
    if (!box->property(kLimitHint).toString().isEmpty()) {
        box->setProperty(kLimitHint, QString());
        box->setAccessibleDescription(QString());
        QToolTip::hideText();
    }
    QString text = box->text().trimmed();
    int pos = 0;
    if (box->validate(text, pos) == QValidator::Acceptable) return;
    bool ok = false;
    const double typed = box->locale().toDouble(text, &ok);
    if (!ok || !std::isfinite(typed)) {
        if (say && !text.isEmpty()) {
            say(not_a_number_message(field_name(box), text, value_text(box)));
        }
        return;
    }
    double low = 0, high = 0;
    if (auto* d = qobject_cast<QDoubleSpinBox*>(box)) {
        low = d->minimum();
        high = d->maximum();
        d->setValue(std::clamp(typed, low, high));
    } else if (auto* i = qobject_cast<QSpinBox*>(box)) {
        low = i->minimum();
        high = i->maximum();
        i->setValue(static_cast<int>(std::lround(std::clamp(typed, low, high))));
    }
    const QString clamped =
        clamp_message(field_name(box), typed, low, high, qobject_cast<QSpinBox*>(box) != nullptr);
    if (say && !clamped.isEmpty()) say(clamped);
}

class InputGuard : public QObject {
public:
    InputGuard(QObject* parent, InputMessage say) : QObject(parent), say_(std::move(say)) {}

    const InputMessage& say() const { return say_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::Wheel:
                if (widget->hasFocus()) return false;
                // Ignored, the wheel goes on to the parents and so to the scroll area.
                event->ignore();
                return true;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) commit(watched);
                return false;
            }
            case QEvent::FocusOut:
                commit(watched);
                return false;
            default:
                return false;
        }
    }

private:
    void commit(QObject* watched) const {
        if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) commit_typed_number(box, say_);
    }

    InputMessage say_;
};

// Numbers are shown and read as the results and the command file write them: a point before
// the decimals and no group separators, whatever the user's locale.
QLocale number_locale() {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
}

void guard(QWidget* widget, InputGuard* filter) {
    if (widget->property(kGuarded).toBool()) return;
    widget->setProperty(kGuarded, true);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(filter);
    if (qobject_cast<QSpinBox*>(widget) || qobject_cast<QDoubleSpinBox*>(widget)) {
        widget->setLocale(number_locale());
    }
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (auto* edit = box->findChild<QLineEdit*>()) {
            edit->setValidator(new TypedNumberValidator(box));
            QObject::connect(edit, &QLineEdit::textEdited, filter, [box] { show_limit_hint(box); });
            QObject::connect(edit, &QLineEdit::inputRejected, filter, [box, filter] {
                if (filter->say()) filter->say()(refused_key_message(field_name(box)));
            });
        }
    }
}

}  // namespace

void guard_inputs(QWidget* root, const InputMessage& say) {
    auto* filter = new InputGuard(root, say);
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) guard(box, filter);
    for (QComboBox* list : root->findChildren<QComboBox*>()) guard(list, filter);
}

QString field_name(const QWidget* field) {
    const QWidget* parent = field ? field->parentWidget() : nullptr;
    const auto* form = parent ? qobject_cast<const QFormLayout*>(parent->layout()) : nullptr;
    const auto* label =
        form ? qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field)))
             : nullptr;
    if (!label) return field ? field->objectName() : QString();
    QString name = label->text().remove('&').trimmed();
    if (name.endsWith(':')) name.chop(1);
    name.remove(QRegularExpression("\\s*\\([^()]*\\)$"));
    return name.trimmed();
}

QString clamp_message(const QString& field, double typed, double minimum, double maximum,
                      bool whole) {
    if (typed >= minimum && typed <= maximum) return {};
    const bool below = typed < minimum;
    const QString bound = whole_or_number_text(below ? minimum : maximum, whole);
    const QString value = whole && typed == std::trunc(typed) && std::abs(typed) < 1e15
                              ? QString::number(static_cast<long long>(typed))
                              : QString::fromStdString(number_text(typed));
    return (below ? QObject::tr("%1: %2 is below %3; %3 is used.")
                  : QObject::tr("%1: %2 is above %3; %3 is used."))
        .arg(field, value, bound);
}

QString limit_hint_message(const QString& field, double typed, double minimum, double maximum,
                           bool whole) {
    QString text = clamp_message(field, typed, minimum, maximum, whole);
    text.replace(QObject::tr(" is used."), QObject::tr(" will be used when the edit ends."));
    return text;
}

QString not_a_number_message(const QString& field, const QString& text, const QString& kept) {
    return QObject::tr("%1: \"%2\" is not a number; %3 is kept.").arg(field, text, kept);
}

QString refused_key_message(const QString& field) {
    return QObject::tr("%1: only a number can be typed here (a comma counts as the point).")
        .arg(field);
}
