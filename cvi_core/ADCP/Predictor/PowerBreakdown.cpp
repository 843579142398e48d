/*
 * Totals, screens and labels the energy terms of a breakdown. power_total and defined_or_zero
 * share one sum and one test, so the terms are zeroed exactly when the total reads 0.0;
 * power_terms_wh scales whatever it is given, untested.
 */
#include "ADCP/Predictor/PowerBreakdown.h"

#include <cmath>

namespace kelpra {

namespace {

// The terms added in the model's order, times the runs; may be NaN or infinite.
double raw_total(const PowerBreakdown& b) {
    // Floating-point addition rounds at each step, so regrouping these terms could change the last
    // digits of the total.
    const double sum = b.bt_transmit_wh + b.bt_receive_wh + b.wakeup_wh + b.init_wh +
                       b.transmit_wh + b.receive_wh + b.save_wh + b.sleep_wh + b.cap_charge_wh;
    return sum * b.runs;
}

// NaN fails the first comparison, as do zero and negatives; isfinite is needed to reject positive
// infinity.
bool usable(double total) { return total > 0 && std::isfinite(total); }

}  // namespace

double power_total(const PowerBreakdown& b) {
    const double total = raw_total(b);
    return usable(total) ? total : 0.0;
}

PowerBreakdown defined_or_zero(const PowerBreakdown& b) {
    if (usable(raw_total(b))) return b;
    PowerBreakdown zero;
    // The run count survives the zeroing: a NaN term with 24 runs yields nine zeros and still 24
    // runs.
    zero.runs = b.runs;
    return zero;
}

std::array<double, kPowerTerms> power_terms_wh(const PowerBreakdown& b) {
    // Positions must match power_term_names: transmit_wh 2 with 24 runs gives 48 at index 4,
    // "Transmit".
    return {b.bt_transmit_wh * b.runs, b.bt_receive_wh * b.runs, b.wakeup_wh * b.runs,
            b.init_wh * b.runs,        b.transmit_wh * b.runs,   b.receive_wh * b.runs,
            b.save_wh * b.runs,        b.sleep_wh * b.runs,      b.cap_charge_wh * b.runs};
}

const std::array<std::string_view, kPowerTerms>& power_term_names() {
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<std::string_view, kPowerTerms> names{"Bottom-track transmit",
                                                                     "Bottom-track receive",
                                                                     "Wake-up",
                                                                     "Initialisation",
                                                                     "Transmit",
                                                                     "Receive",
                                                                     "Save",
                                                                     "Sleep",
                                                                     "Capacitor charge"};
    return names;
}

}  // namespace kelpra
