#pragma once

class QWidget;

// Keeps the spin boxes and choice lists under `root` from changing in ways the user did not
// mean:
// - a number typed outside a spin box's range is kept while typing and, when the edit ends
//   (Enter, Return or leaving the box), set as a program would set it: clamped to the nearest
//   bound and rounded to the box's decimals (the box alone would refuse the keystroke and
//   leave a different number);
// - number boxes show and read a point before the decimals and no group separators, whatever
//   the locale, like the results and the command file; a comma typed in a decimal box counts
//   as the point;
// - the mouse wheel changes a spin box or list only while it has the keyboard focus; over an
//   unfocused one it scrolls the page, and the wheel no longer gives focus.
// Widgets already guarded are left as they are, so a panel and its tabs may both call it.
void guard_inputs(QWidget* root);
