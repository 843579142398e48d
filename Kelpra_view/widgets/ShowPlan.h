#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVariant>
#include <string>

#include "ViewText.h"

// Writes of the plan into widgets. They emit no change signal (the plan is shown, not
// edited) and touch a widget only when its value or text differs, so that a box being typed
// in keeps its text, cursor and own undo.

template <typename Box, typename V>
void put_value(Box* box, V value) {
    if (box->value() == value) return;
    const QSignalBlocker quiet(box);
    box->setValue(value);
}

inline void put_checked(QCheckBox* box, bool on) {
    if (box->isChecked() == on) return;
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

// Selects the item whose data is `data`; a value no item holds leaves the list as it is.
inline void put_item(QComboBox* list, const QVariant& data) {
    const int index = list->findData(data);
    if (index < 0 || index == list->currentIndex()) return;
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
}

inline void show_text(QLabel* label, const std::string& text) {
    const QString t = qs(text);
    if (label->text() != t) label->setText(t);
}

inline void show_enabled(QWidget* widget, bool enabled) {
    if (widget->isEnabled() != enabled) widget->setEnabled(enabled);
}
