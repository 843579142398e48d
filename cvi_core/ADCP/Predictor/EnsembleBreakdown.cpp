/*
 * Adds up the byte shares of one ensemble and supplies the data set labels, which share the flag
 * order of data_set_bytes.
 */
#include "ADCP/Predictor/EnsembleBreakdown.h"

namespace kelpra {

double ensemble_total(const EnsembleBreakdown& b) {
    double bytes = 0;
    for (double d : b.data_set_bytes) bytes += d;
    return bytes + b.format_bytes;
}

const std::array<std::string_view, kDataSets>& data_set_names() {
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<std::string_view, kDataSets> names{
        "Beam Vel",       "Instrument Vel",  "Earth Vel",      "Amplitude",       "Correlation",
        "Beam Good Ping", "Earth Good Ping", "Ensemble",       "Ancillary",       "Bottom Track",
        "NMEA",           "WP Engineering",  "BT Engineering", "System Settings", "Range Tracking"};
    return names;
}

}  // namespace kelpra
