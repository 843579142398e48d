#pragma once

#include <QString>

#include "ADCP/Report/Report.h"

class PlanModel;
class QMainWindow;

// The printed report of the document's plan and evaluation, dated now; `plan_file` is the
// window's plan file (empty when it has none).
kelpra::Report window_report(const PlanModel& model, const QString& plan_file);

// File > Export Report...: asks where to write the PDF (beside the plan file, or in the home
// folder, under the plan's name) and writes it; the status bar says where it went or why
// nothing was written.
void export_report(QMainWindow* window, const PlanModel& model, const QString& plan_file);
