/*
 * Hands a whole plan to the panel's model, touching no widget itself.
 */
#include "PlanWidgets.h"

#include "PlanModel.h"
#include "predictor_vm.h"

using kelpra::Plan;

void apply_plan(PredictorVM& p, const Plan& plan, const QString& text) {
    p.model()->replace(text, plan);
}
