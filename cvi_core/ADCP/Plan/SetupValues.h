#pragma once

namespace kelpra {

// The values of one recommended setup for one frequency, as AdcpCommands.json holds them. A
// basic setup reads seven of them and keeps the fixed values for the rest: water profile and
// bottom track on, burst off.
struct SetupValues {
    bool cwpon = true;            // water profile on
    double cwpbl = 0.0;           // blank, m
    double cwpbs = 0.0;           // bin size, m
    int cwpbn = 0;                // number of bins
    double lag = 0.0;             // lag length, m
    int cwpp = 0;                 // pings to average
    double cwptbp = 0.0;          // time between pings, s
    bool cbton = true;            // bottom track on
    double cbttbp = 0.0;          // time after bottom track, s
    bool burst = false;           // burst pinging on
    double burst_interval = 0.0;  // s
    int num_ens = 0;              // ensembles per burst
    int cwprt_mode = 0;           // range-tracking list index: 0 off, 1 by bins, 2 by pressure
    int min_bin = 0;              // range tracking by bins: first bin
    int max_bin = 0;              // range tracking by bins: last bin
    double range_fraction = 0.0;  // range tracking by pressure
};

}  // namespace kelpra
