#include "InputGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QValidator>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

const char* const kGuarded = "kelpraInputGuarded";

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

// Sets the number left in the box's text as a program would: clamped and rounded. Text the
// box takes as it is, or that is no number, is left to the box.
void commit_typed_number(QAbstractSpinBox* box) {
    QString text = box->text().trimmed();
    int pos = 0;
    if (box->validate(text, pos) == QValidator::Acceptable) return;
    bool ok = false;
    const double typed = box->locale().toDouble(text, &ok);
    if (!ok || !std::isfinite(typed)) return;
    if (auto* d = qobject_cast<QDoubleSpinBox*>(box)) {
        d->setValue(std::clamp(typed, d->minimum(), d->maximum()));
    } else if (auto* i = qobject_cast<QSpinBox*>(box)) {
        const double clamped = std::clamp(typed, double(i->minimum()), double(i->maximum()));
        i->setValue(static_cast<int>(std::lround(clamped)));
    }
}

class InputGuard : public QObject {
public:
    using QObject::QObject;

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
    static void commit(QObject* watched) {
        if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) commit_typed_number(box);
    }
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
        }
    }
}

}  // namespace

void guard_inputs(QWidget* root) {
    auto* filter = new InputGuard(root);
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) guard(box, filter);
    for (QComboBox* list : root->findChildren<QComboBox*>()) guard(list, filter);
}
