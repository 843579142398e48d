#pragma once

#include <QString>

class MainWindow;

// Drives a running window from a script file, so that a test can work the real program in
// its own process (and end it abruptly) without a display. One command per line:
//
//   edit FILE      the plan in the plan file FILE becomes the window's plan, as one edit
//   save           File > Save Plan
//   wait MS        waits MS milliseconds
//   answer TEXT    from now on, each message box is answered with its button TEXT
//   dump FILE      writes the window's plan to FILE as a plan file
//   quit           File > Quit
//
// A command waits while a message box is open. Each command done is printed on standard
// output as "MS LINE COMMAND", MS on the system's monotonic clock in milliseconds; each box
// answered as "MS answered TEXT-OF-THE-BOX".
void run_test_script(MainWindow* window, const QString& path);
