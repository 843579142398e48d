#pragma once

#include <QString>
#include <string>

#include "ADCP/Plan/Plan.h"
#include "PlanCheck.h"

class PredictorVM;

// The glue between the panel and a whole plan.

// Makes `plan` the panel's document's plan, as apply_plan of the document's model does.
std::string apply_plan(PredictorVM& panel, const kelpra::Plan& plan,
                       const QString& text = QStringLiteral("Apply Plan"));
