#pragma once

#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"

class PredictorVM;
class SubsystemVM;

// What tests read from a window: the document's evaluation behind a tab, and the settings
// a tab's widgets hold.

// The evaluation's results of the tab `tab` of `panel`, the figures the tab shows.
const kelpra::TabResults& results_of(const PredictorVM& panel, const SubsystemVM* tab);

// The configuration the widgets of `tab` hold now.
kelpra::TabPlan widget_plan(const SubsystemVM& tab);
