#pragma once

#include <QDoubleSpinBox>

#include "ADCP/Plan/PlanLimits.h"

// The value a decimal box shows, as the plan holds it. The box's arrows add their step to the
// stored double (0.6 + 0.1 gives 0.7000000000000001 while the box shows 0.70); the plan takes
// the shown value, the one a box set from the plan would hold.
inline double box_value(const QDoubleSpinBox& box, double v) {
    return kelpra::widget_value(v,
                                kelpra::SpinLimits{box.minimum(), box.maximum(), box.decimals()});
}
