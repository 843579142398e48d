#pragma once

#include <QString>

class QMainWindow;

// The property of a menu action that holds the fixed description the Keyboard Shortcuts box
// shows for its keys, for actions whose own text changes (Undo names the edit undone).
inline constexpr const char* kShortcutHelp = "kelpraShortcutHelp";

// Adds the Help menu to `window`: Keyboard Shortcuts (every menu command with its keys, and
// the keys of the fields) and About (version, data files in use, licence).
void add_help_menu(QMainWindow* window);

// The text of the About box: program and version, where the two data files are read from,
// and the licence line.
QString about_text();

// The Keyboard Shortcuts box's text: a row per menu command with keys (every key of it) and
// a row per key of the fields.
QString shortcuts_text(const QMainWindow* window);
