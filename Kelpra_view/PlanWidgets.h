#pragma once

#include <string>

#include "ADCP/Plan.h"

class PredictorVM;
class SubsystemVM;

// The glue between the widgets and a plan: the widgets are the state while the program runs,
// a plan is what is read from them and what a plan file holds.

// The deployment-wide settings the panel's widgets hold now.
PanelPlan panel_plan_of(const PredictorVM& panel);

// The configuration a tab's widgets hold now.
TabPlan tab_plan_of(const SubsystemVM& tab);

// The whole deployment the window holds now: the panel and every tab in page order.
Plan plan_of(const PredictorVM& panel);

// Why `plan` cannot be shown by the panel's widgets (a subsystem code, list value or setup
// that no list holds, or tabs that ping differently while the instrument pings all
// subsystems the same way); empty when it can.
std::string plan_problem(const PredictorVM& panel, const Plan& plan);

// Puts `plan` into the widgets as a user would: the tabs are closed, the panel set, a tab
// added per plan tab and its values set, each change running its handlers; then the burst IDs
// and the setup lists take the plan's values and the panel recalculates once more, so the
// window ends up holding exactly `plan`. A plan with a problem changes nothing and gives the
// problem; success gives an empty text.
std::string apply_plan(PredictorVM& panel, const Plan& plan);
