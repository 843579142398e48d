#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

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

// Widgets of the catalogue under `form` still without a tooltip get the description of their
// setting's command (`describe`, absent when it has none); a widget left without one is
// described to screen readers by its group.
void describe_for_readers(
    QWidget* form, bool in_tab,
    const std::function<std::optional<std::string>(const char* command)>& describe);

// Describes `w` to screen readers by the label and group of its setting `s`.
void describe_by_group(QWidget* w, const kelpra::Setting& s);

// A setting's widget changed: the setting, its new value written as JSON ("12.5", "true",
// "\"PD0\"") and the key under which changes in a row are one undo step (the spin boxes'
// object name; empty for lists and switches).
using SettingSent = std::function<void(const kelpra::Setting& setting, const std::string& value,
                                       const QString& merge)>;

// Connects the change signal of every setting's widget that `form` holds to `send`, for the
// lifetime of `context`; a choice that waits for a named edit sends nothing.
void send_setting_changes(QWidget* form, bool in_tab, QObject* context, const SettingSent& send);

// A value written as JSON.
std::string json_value(double v);
std::string json_value(int v);
std::string json_value(bool v);
std::string json_value(const std::string& v);
