#pragma once

#include <QString>

class Ui_CorvanePredictor;

// The panel's own tooltips, for what no command description covers: the totals, the lists
// and the buttons; the command file is saved into `command_folder`. A screen reader hears each
// total with what it counts.
void set_panel_tooltips(Ui_CorvanePredictor& form, const QString& command_folder);
