#pragma once

#include <Qt>

class QWidget;

// A widget of our own takes its place in a Designer form through a placeholder the form
// holds: an empty QWidget with an empty box layout without margins, named "...Slot".

// Puts `content` into the placeholder `slot`, aligned by `alignment` (none: the full width).
// The slot is shown exactly while its content is, so that an empty slot takes neither room
// nor the spacing around it in the form's layout.
void fill_slot(QWidget* slot, QWidget* content, Qt::Alignment alignment = {});
