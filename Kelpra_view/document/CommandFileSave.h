#pragma once

#include <QDateTime>
#include <QString>

#include "ADCP/Plan/Plan.h"

class QWidget;

// The file name offered for a plan's command file: the plan's name ("Mooring M3 2027.txt"),
// else the base name of its plan file, else the date and time `now` as the Desktop save
// names it ("20271015093000_CVI_CFG.txt"). Characters a file name cannot hold become "-".
QString command_file_name(const kelpra::PanelPlan& panel, const QString& plan_path,
                          const QDateTime& now);

// File > Save Command File As...: asks where to save `text` under `suggested`, in the folder
// used last time (kept in the settings; at first the Desktop folder, or the home folder
// without one), and writes it
// whole or not at all. Returns the status bar's text: where it went or why nothing was
// written; an empty text when the user cancelled.
QString save_command_file_as(QWidget* parent, const QString& text, const QString& suggested);

// Writes `text` to `path` whole or not at all; the status bar's text of the outcome.
QString write_command_file(const QString& path, const QString& text);
