#pragma once

#include <QString>
#include <functional>

class QWidget;

// Where the guard tells the user about a typed value it changed or refused.
using InputMessage = std::function<void(const QString& text)>;

namespace kelpra {
struct Setting;
}

// Where the guard sends a number typed into the box of `setting` that the box would not take
// as it is (outside its range, more decimals than it shows), once the edit ends: the plan
// keeps it within the setting's limits and says so. `merge` is the box's object name.
using TypedSent =
    std::function<void(const kelpra::Setting& setting, double typed, const QString& merge)>;

// Keeps the spin boxes and choice lists under `root` from changing in ways the user did not
// mean:
// - a number typed that the box would not take as it is (outside its range, with more
//   decimals) is kept while typing, the box saying what its edit will set (its tooltip and
//   accessible description, and the property kLimitHint), and when the edit ends (Enter,
//   Return or leaving the box) it goes to `typed` as typed, to be kept as the plan keeps it;
// - a key or a paste that would make the text no number is refused and `say` is told; a text
//   left that is no number ("-") gives the box's value back and `say` is told;
// - number boxes show and read a point before the decimals and no group separators, whatever
//   the locale, like the results and the command file; a comma typed in a decimal box counts
//   as the point;
// - the mouse wheel changes a spin box or list only while it has the keyboard focus; over an
//   unfocused one it scrolls the page, and the wheel no longer gives focus.
// What is said comes from the core, in the words every front end uses. Widgets already
// guarded are left as they are, so a panel and its tabs may both call it.
void guard_inputs(QWidget* root, const InputMessage& say = {}, const TypedSent& typed = {});

// `field` says `hint` (empty: nothing) while a number is typed that its edit will not keep as
// it is: as a tooltip, as its accessible description in place of its own, and in its property
// kLimitHint.
void show_typing_hint(QWidget* field, const QString& hint);
inline constexpr const char* kLimitHint = "limitHint";
