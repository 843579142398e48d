#pragma once

#include <QString>

class QMainWindow;

// Adds the Help menu to `window`: Keyboard Shortcuts (every menu command with its keys, and
// the keys of the fields) and About (version, data files in use, licence).
void add_help_menu(QMainWindow* window);

// The text of the About box: program and version, where the two data files are read from,
// and the licence line.
QString about_text();
