/*
 * Ties the widgets of a form to the settings catalogue by object name: the form functions walk the
 * catalogue, look each widget up with findChild() and choose its handling by its type, so an entry
 * the form does not hold is passed over. Call describe_widgets() before send_setting_changes(),
 * because setting a range or filling an empty list can itself emit a change signal, which would go
 * out as an edit. FormEnables looks its widgets up once and then only switches them.
 */
#include "SettingWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "BoxValue.h"
#include "ShowPlan.h"

using kelpra::Setting;
using kelpra::SettingChoice;
using kelpra::settings_catalogue;

namespace {

// The catalogue's texts are the forms' own; they pass through the translation call as the
// forms' texts do.
QString label_text(const char* label) { return QObject::tr(label); }

// One fractional item makes the whole list fractional: 1, 2 and 2.5 all stay doubles, while 1, 2
// and 3 all become whole numbers. A list without items counts as whole.
bool whole_items(const Setting& s) {
    return std::all_of(s.choices.begin(), s.choices.end(),
                       [](const SettingChoice& c) { return c.number == std::trunc(c.number); });
}

// The plan file's value of item `c` of `s`: a text, a whole number where every item is whole.
kelpra::SettingValue choice_value(const Setting& s, const SettingChoice& c) {
    if (c.text) return std::string(c.text);
    if (whole_items(s)) return static_cast<long long>(c.number);
    return c.number;
}

// True when the widget of `s` is one of the panel's form (`in_tab` false) or of a tab's; the
// deployment box wires its own.
bool in_form(const Setting& s, bool in_tab) {
    // An empty widget name drops the setting here, before findChild() is asked for it.
    return s.in_tab == in_tab && *s.widget && !s.in_deployment_box;
}

}  // namespace

const Setting* setting_of_widget(const QWidget* w) {
    // An unnamed widget must not reach the loop: a setting without a widget has an empty name too
    // and would match it.
    if (!w || w->objectName().isEmpty()) return nullptr;
    const std::string name = w->objectName().toStdString();
    for (const Setting& s : settings_catalogue()) {
        if (name == s.widget) return &s;
    }
    return nullptr;
}

void set_limits(QSpinBox* box, const Setting& s) {
    box->setRange(static_cast<int>(s.limits.minimum), static_cast<int>(s.limits.maximum));
    box->setSingleStep(static_cast<int>(s.step));
}

void set_limits(QDoubleSpinBox* box, const Setting& s) {
    // The decimals first: the box rounds its range to them.
    box->setDecimals(s.limits.decimals);
    box->setRange(s.limits.minimum, s.limits.maximum);
    box->setSingleStep(s.step);
}

// Appends without clearing, in catalogue order. send_setting_changes() takes an item's index as
// its index into the choices, so sorting the list or putting items before these would send the
// wrong value.
void fill_list(QComboBox* list, const Setting& s) {
    const bool whole = whole_items(s);
    for (const SettingChoice& c : s.choices) {
        QVariant data;
        if (c.text) {
            data = QString::fromUtf8(c.text);
        } else if (whole) {
            data = static_cast<int>(c.number);
        } else {
            data = c.number;
        }
        list->addItem(label_text(c.label), data);
    }
    // Never narrower than its longest item: a form squeezed to its minimum cuts no item.
    list->setSizePolicy(QSizePolicy::Minimum, list->sizePolicy().verticalPolicy());
}

// What a screen reader calls the setting's widget: its label, and where another setting
// has the same label ("ON or OFF", "Pulse Type") its group first.
QString spoken_name(const Setting& s) {
    // The setting counts itself, so a label is shared only from a count of 2.
    const auto same = std::count_if(
        settings_catalogue().begin(), settings_catalogue().end(),
        [&s](const Setting& other) { return std::string_view(other.label) == s.label; });
    return same > 1 ? label_text(s.group) + ": " + label_text(s.label) : label_text(s.label);
}

void describe_widgets(QWidget* form, bool in_tab) {
    for (const Setting& s : settings_catalogue()) {
        if (!in_form(s, in_tab)) continue;
        QWidget* w = form->findChild<QWidget*>(s.widget);
        if (w) {
            w->setAccessibleName(spoken_name(s));
            // Lists are named by their label on some platforms (their name is their current
            // text there): the form's label points at its box.
            const auto* layout = w->parentWidget()
                                     ? qobject_cast<QFormLayout*>(w->parentWidget()->layout())
                                     : nullptr;
            if (auto* label = layout ? qobject_cast<QLabel*>(layout->labelForField(w)) : nullptr) {
                label->setBuddy(w);
            }
        }
        // A widget not found is null here; qobject_cast passes null through and no branch is
        // taken.
        if (auto* box = qobject_cast<QSpinBox*>(w)) {
            set_limits(box, s);
        } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
            set_limits(real, s);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            fill_list(list, s);
        }
    }
}

void describe_by_group(QWidget* w, const Setting& s) {
    w->setAccessibleDescription(
        QObject::tr("%1, in %2").arg(label_text(s.label), label_text(s.group)));
}

// The answers sit behind a shared pointer because a std::function copies what it holds: every copy
// of the returned describer then uses the same answers.
CommandDescriber describe_once(CommandDescriber describe) {
    auto answers = std::make_shared<std::map<std::string, std::optional<std::string>>>();
    return [describe = std::move(describe), answers](const char* command) {
        // The map compares the command's characters, not its pointer. An absent description is
        // stored like any other answer, so it is not asked for again.
        const auto [at, first] = answers->try_emplace(command);
        if (first) at->second = describe(command);
        return at->second;
    };
}

void describe_for_readers(QWidget* form, bool in_tab,
                          const std::function<std::optional<std::string>(const char*)>& describe) {
    for (const Setting& s : settings_catalogue()) {
        if (!in_form(s, in_tab)) continue;
        QWidget* w = form->findChild<QWidget*>(s.widget);
        // A tooltip already set wins, and its widget gets no description by group either.
        if (!w || !w->toolTip().isEmpty()) continue;
        if (*s.tooltip) {
            w->setToolTip(label_text(s.tooltip));
        } else if (const auto tip = *s.command ? describe(s.command) : std::nullopt) {
            w->setToolTip(QString::fromStdString(*tip));
        } else {
            describe_by_group(w, s);
        }
    }
}

void send_setting_changes(QWidget* form, bool in_tab, QObject* context, const SettingSent& send) {
    for (const Setting& s : settings_catalogue()) {
        if (!in_form(s, in_tab) || s.waits_for_edit) continue;
        QWidget* w = form->findChild<QWidget*>(s.widget);
        // The connections outlive this loop and hold a pointer to the catalogue's entry, not a
        // copy, so the entry must stay in place for as long as they can fire.
        const Setting* setting = &s;
        if (auto* box = qobject_cast<QSpinBox*>(w)) {
            const QString merge = box->objectName();
            QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), context,
                             [send, setting, merge](int v) {
                                 send(*setting, static_cast<long long>(v), merge);
                             });
        } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
            const QString merge = real->objectName();
            QObject::connect(real, QOverload<double>::of(&QDoubleSpinBox::valueChanged), context,
                             [send, setting, merge, real](double v) {
                                 send(*setting, box_value(*real, v), merge);
                             });
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            QObject::connect(
                list, QOverload<int>::of(&QComboBox::currentIndexChanged), context,
                [send, setting](int index) {
                    // A list left without a selection reports index -1, which is no choice to
                    // send; the upper bound covers items the catalogue does not have.
                    if (index < 0 || static_cast<std::size_t>(index) >= setting->choices.size())
                        return;
                    // The value is taken from the catalogue by index, not from the item's data:
                    // index 2 of 1, 2 and 2.5 sends 2.5.
                    send(*setting,
                         choice_value(*setting, setting->choices[static_cast<std::size_t>(index)]),
                         QString());
                });
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            QObject::connect(check, &QCheckBox::toggled, context,
                             [send, setting](bool on) { send(*setting, on, QString()); });
        }
    }
}

// Unlike in_form(), this takes in the settings of the deployment box. The widget pointers are
// plain ones, so the form's widgets must still exist whenever show() is called.
FormEnables::FormEnables(const QWidget* form, bool in_tab) {
    for (const Setting& s : settings_catalogue()) {
        if (s.in_tab != in_tab || !*s.widget) continue;
        if (auto* w = form->findChild<QWidget*>(s.widget)) widgets_.push_back({s.key, w, true});
    }
}

void FormEnables::show(const std::vector<std::string>& disabled) {
    // Without shown_, a first call with an empty list would equal the initial disabled_ and return
    // before any widget was set.
    if (shown_ && disabled == disabled_) return;
    disabled_ = disabled;
    for (Shown& w : widgets_) {
        const bool on = std::find(disabled.begin(), disabled.end(), w.key) == disabled.end();
        // Compared with the state last shown here, not with the widget's own: after {a}, a call
        // with {a, b} sets only b.
        if (shown_ && on == w.enabled) continue;
        show_enabled(w.widget, on);
        w.enabled = on;
    }
    shown_ = true;
}
