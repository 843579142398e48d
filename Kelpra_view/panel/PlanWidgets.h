#pragma once

#include <QString>
#include <string>

#include "ADCP/Plan/Plan.h"

class PlanModel;
class PredictorVM;

// The glue between the widgets and a plan.

// The deployment-wide settings of the panel's plan.
kelpra::PanelPlan panel_plan_of(const PredictorVM& panel);

// The panel's plan: the panel and every tab in page order.
kelpra::Plan plan_of(const PredictorVM& panel);

// Why `plan` cannot be shown by the window's widgets (a subsystem code, list value or setup
// that no list of the settings catalogue holds, or tabs that ping differently while the
// instrument pings all subsystems the same way); empty when it can.
std::string plan_problem(const kelpra::Plan& plan);

// Makes `plan` the document's plan in one undo step named `text`. A plan with a problem
// changes nothing and gives the problem; success gives an empty text.
std::string apply_plan(PlanModel& model, const kelpra::Plan& plan,
                       const QString& text = QStringLiteral("Apply Plan"));
// The same for the panel's document.
std::string apply_plan(PredictorVM& panel, const kelpra::Plan& plan,
                       const QString& text = QStringLiteral("Apply Plan"));
