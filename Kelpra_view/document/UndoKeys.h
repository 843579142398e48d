#pragma once

class PlanModel;
class QWidget;

// Undo and redo keys in the spin boxes under `root`: while a box is being typed in, Ctrl+Z
// and the redo keys work on its own text as usual; once its edit is finished (Enter, Return
// or leaving the box) its text history is dropped, the next change of the box starts a new
// undo step of `model`, and the keys reach the window's Undo and Redo. Boxes already routed
// are left as they are.
//
// Text boxes under `root` (names, notes, positions) take each keystroke into the plan at once,
// so Ctrl+Z there undoes the plan's last edit (the typing, as one step), never an older text
// of the box; a box holding typing the plan has not taken yet sets kPendingTyping, and its own
// undo then works on that typing.
void route_undo_keys(QWidget* root, PlanModel* model);

inline constexpr const char* kPendingTyping = "pendingTyping";
