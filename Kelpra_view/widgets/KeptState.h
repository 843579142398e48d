#pragma once

class QGroupBox;

// What the window keeps between runs lives in the user's settings (QSettings with the
// application's organisation and name); nothing of a plan is kept there.

// Opens or closes the checkable `group` as groups of its object name were last left (closed
// until the user first opens one), and keeps each later toggle for the next tab and run.
void keep_open_state(QGroupBox* group);
