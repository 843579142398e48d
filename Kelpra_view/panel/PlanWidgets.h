#pragma once

#include <QString>
#include <string>

#include "ADCP/Plan/Plan.h"

class PredictorVM;

// The glue between the panel and a whole plan.

// Makes `plan` the panel's document's plan in one undo step named `text`. Every plan the
// window is handed comes from the plan reader, the command-file import or the core's edits,
// which hold only values the window's lists can show.
void apply_plan(PredictorVM& panel, const kelpra::Plan& plan,
                const QString& text = QStringLiteral("Apply Plan"));
