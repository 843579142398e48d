#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ADCP/Plan/Settings.h"

class QComboBox;
class QDoubleSpinBox;
class QObject;
class QSpinBox;
class QWidget;

// The widgets of the settings catalogue in a form: their limits, steps and lists come from
// the catalogue, and each change goes out as "set this setting to this value".

// Gives `box` the setting's range and step (and decimals).
void set_limits(QSpinBox* box, const kelpra::Setting& setting);
void set_limits(QDoubleSpinBox* box, const kelpra::Setting& setting);
// Fills `list` with the setting's items in order: the label as text, the plan file's value
// as item data (a whole number as int, where every item is whole).
void fill_list(QComboBox* list, const kelpra::Setting& setting);

// Limits, steps and lists of every setting of the panel (`in_tab` false) or of a tab whose
// widget `form` holds.
void describe_widgets(QWidget* form, bool in_tab);

// A command's description (absent when it has none).
using CommandDescriber = std::function<std::optional<std::string>(const char* command)>;

// `describe` asked at most once for each command: a later question has the first answer, so
// that whatever `describe` says of a missing description it says once.
CommandDescriber describe_once(CommandDescriber describe);

// Widgets of the catalogue under `form` still without a tooltip get their setting's own
// tooltip, else the description of its command (`describe`, absent when it has none); a widget
// left without one is described to screen readers by its group.
void describe_for_readers(
    QWidget* form, bool in_tab,
    const std::function<std::optional<std::string>(const char* command)>& describe);

// Describes `w` to screen readers by the label and group of its setting `s`.
void describe_by_group(QWidget* w, const kelpra::Setting& s);

// A setting's widget changed: the setting, its new value and the key under which changes in a
// row are one undo step (the spin boxes' object name; empty for lists and switches).
using SettingSent = std::function<void(const kelpra::Setting& setting,
                                       const kelpra::SettingValue& value, const QString& merge)>;

// The setting of the catalogue whose widget is `w` (by its object name); null for none.
const kelpra::Setting* setting_of_widget(const QWidget* w);

// Connects the change signal of every setting's widget that `form` holds to `send`, for the
// lifetime of `context`; a choice that waits for a named edit sends nothing.
void send_setting_changes(QWidget* form, bool in_tab, QObject* context, const SettingSent& send);

// The catalogue's widgets of a form (the panel's, `in_tab` false, or a tab's), found once,
// shown enabled or disabled as the evaluation says.
class FormEnables {
public:
    FormEnables() = default;
    FormEnables(const QWidget* form, bool in_tab);
    // Disables the widgets of the settings `disabled` (catalogue keys) and enables the others.
    // After the first time only a setting whose state changed is set again, as a switch's
    // handler does: a widget enabled by other means stays so until then.
    void show(const std::vector<std::string>& disabled);

private:
    struct Shown {
        const char* key;  // of the catalogue
        QWidget* widget;
        bool enabled;  // as last shown
    };
    std::vector<Shown> widgets_;
    bool shown_ = false;
    std::vector<std::string> disabled_;  // as last shown: most changes leave it as it is
};
