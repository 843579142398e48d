#include "ADCP/Predictor/Power.h"

#include <cmath>

double calculate_battery_usage(double energy_wh, int num_batteries, double battery_capacity_wh,
                               double derate) {
    const double available = battery_capacity_wh * derate * num_batteries;
    if (available == 0 || !std::isfinite(available)) return 0.0;
    const double usage = energy_wh / available;
    return std::isfinite(usage) ? usage : 0.0;
}
