#pragma once

#include <QString>
#include <functional>

class QWidget;

// Where the guard tells the user about a typed value it changed or refused.
using InputMessage = std::function<void(const QString& text)>;

// Keeps the spin boxes and choice lists under `root` from changing in ways the user did not
// mean:
// - a number typed outside a spin box's range is kept while typing and, when the edit ends
//   (Enter, Return or leaving the box), set as a program would set it: clamped to the nearest
//   bound and rounded to the box's decimals (the box alone would refuse the keystroke and
//   leave a different number); `say` is told ("Salinity: -5 is below 0; 0 is used.");
// - a key or a paste that would make the text no number is refused and `say` is told; a text
//   left that is no number ("-") gives the box's value back and `say` is told;
// - number boxes show and read a point before the decimals and no group separators, whatever
//   the locale, like the results and the command file; a comma typed in a decimal box counts
//   as the point;
// - the mouse wheel changes a spin box or list only while it has the keyboard focus; over an
//   unfocused one it scrolls the page, and the wheel no longer gives focus.
// Widgets already guarded are left as they are, so a panel and its tabs may both call it.
void guard_inputs(QWidget* root, const InputMessage& say = {});

// The name messages give a field: its form label without the shortcut mark, a colon and a
// unit in parentheses ("Salinity" for "Salinity (ppt)"); its object name without a label.
QString field_name(const QWidget* field);

// What a message says of a typed number outside [minimum, maximum] that is replaced by the
// nearest bound: "Salinity: -5 is below 0; 0 is used."; an empty text within the range.
// Whole-number fields (`whole`) write whole numbers, the others follow the number-text rule.
QString clamp_message(const QString& field, double typed, double minimum, double maximum,
                      bool whole);

// What a box says while a number outside its range is typed in it (its tooltip and
// accessible description, and the property kLimitHint): "Salinity: -5 is below 0; 0 will be
// used when the edit ends."
QString limit_hint_message(const QString& field, double typed, double minimum, double maximum,
                           bool whole);
inline constexpr const char* kLimitHint = "limitHint";

// What a message says of a text left in a field that is no number: the field keeps `kept`.
QString not_a_number_message(const QString& field, const QString& text, const QString& kept);

// What a message says of a key or a paste a number field refused.
QString refused_key_message(const QString& field);
