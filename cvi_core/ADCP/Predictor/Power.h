#pragma once

// Share of the installed battery energy that `energy_wh` uses: energy / (capacity x
// derate x batteries). Not capped at 1; 0.0 when no energy is available (no batteries).
// Reads no file. The panel's battery bar derates by a fixed factor, unlike the number of
// batteries, which takes the derating and self-discharge of the defaults file.
double calculate_battery_usage(double energy_wh, int num_batteries, double battery_capacity_wh,
                               double derate = 0.85);
