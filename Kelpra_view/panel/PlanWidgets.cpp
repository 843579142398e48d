#include "PlanWidgets.h"

#include "PlanModel.h"
#include "predictor_vm.h"

using kelpra::Plan;

std::string apply_plan(PredictorVM& p, const Plan& plan, const QString& text) {
    return apply_plan(*p.model(), plan, text);
}
