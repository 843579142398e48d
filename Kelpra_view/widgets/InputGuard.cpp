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

#include "ADCP/Plan/TypedInput.h"
#include "SettingWidgets.h"
#include "ViewText.h"

using kelpra::Setting;

namespace {

const char* const kGuarded = "kelpraInputGuarded";

const char* const kDescription = "kelpraDescription";

// While a number is typed that the edit will not keep as it is, the box says what its edit
// will set.
void show_limit_hint(QAbstractSpinBox* box) {
    const Setting* setting = setting_of_widget(box);
    show_typing_hint(
        box, setting ? qs(kelpra::typing_hint(*setting, box->text().toStdString())) : QString());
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

// The value the box holds.
std::optional<double> box_number(const QAbstractSpinBox* box) {
    if (const auto* i = qobject_cast<const QSpinBox*>(box)) return i->value();
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(box)) return d->value();
    return std::nullopt;
}

// The box shows its value again, in place of text it did not take.
void show_value(QAbstractSpinBox* box) {
    if (auto* i = qobject_cast<QSpinBox*>(box)) i->setValue(i->value());
    if (auto* d = qobject_cast<QDoubleSpinBox*>(box)) d->setValue(d->value());
}

// The edit of `box` has ended with text the box does not take as it is: a number goes to the
// plan as typed (`typed`), which keeps it within the setting's limits and says so; a text that
// is no number is said (`say`) and the box shows its value again.
void commit_typed_number(QAbstractSpinBox* box, const InputMessage& say, const TypedSent& typed) {
    show_typing_hint(box, QString());
    QString text = box->text().trimmed();
    int pos = 0;
    if (box->validate(text, pos) == QValidator::Acceptable) return;
    const Setting* setting = setting_of_widget(box);
    if (!setting) return;
    if (const std::optional<double> number = kelpra::typed_number(text.toStdString())) {
        if (typed) typed(*setting, *number, box->objectName());
    } else if (say && !text.isEmpty()) {
        say(qs(kelpra::not_a_number_notice(*setting, text.toStdString(), box_number(box))));
    }
    // Whatever the plan took, the box shows it, not the text typed.
    text = box->text().trimmed();
    if (box->validate(text, pos) != QValidator::Acceptable) show_value(box);
}

class InputGuard : public QObject {
public:
    InputGuard(QObject* parent, InputMessage say, TypedSent typed)
        : QObject(parent), say_(std::move(say)), typed_(std::move(typed)) {}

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
        if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) {
            commit_typed_number(box, say_, typed_);
        }
    }

    InputMessage say_;
    TypedSent typed_;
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
                const Setting* setting = setting_of_widget(box);
                if (filter->say() && setting) {
                    filter->say()(qs(kelpra::refused_key_notice(*setting)));
                }
            });
        }
    }
}

}  // namespace

void show_typing_hint(QWidget* field, const QString& hint) {
    const QString shown = field->property(kLimitHint).toString();
    if (shown == hint) return;
    // The field's own description is said again once the hint has gone.
    if (shown.isEmpty()) field->setProperty(kDescription, field->accessibleDescription());
    field->setProperty(kLimitHint, hint);
    field->setAccessibleDescription(hint.isEmpty() ? field->property(kDescription).toString()
                                                   : hint);
    if (hint.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), hint, field);
    }
}

void guard_inputs(QWidget* root, const InputMessage& say, const TypedSent& typed) {
    auto* filter = new InputGuard(root, say, typed);
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) guard(box, filter);
    for (QComboBox* list : root->findChildren<QComboBox*>()) guard(list, filter);
}
