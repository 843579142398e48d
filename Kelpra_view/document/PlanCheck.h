#pragma once

#include <QString>
#include <string>

#include "ADCP/Plan/Plan.h"

class PlanModel;

// Plans handed to the window whole: opened, imported, recovered or applied.

// Why `plan` cannot be shown by the window's widgets (a subsystem code, list value or setup
// that no list of the settings catalogue holds, or tabs that ping differently while the
// instrument pings all subsystems the same way); empty when it can.
std::string plan_problem(const kelpra::Plan& plan);

// Makes `plan` the document's plan in one undo step named `text`. A plan with a problem
// changes nothing and gives the problem; success gives an empty text.
std::string apply_plan(PlanModel& model, const kelpra::Plan& plan,
                       const QString& text = QStringLiteral("Apply Plan"));
