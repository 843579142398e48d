#pragma once

#include <array>
#include <string_view>

namespace kelpra {

// The nine energy terms of the power model, in the order the model adds them. For standard
// pinging the terms are the whole deployment's and `runs` is 1; for burst pinging they are
// one burst's and `runs` is the number of bursts.
struct PowerBreakdown {
    double bt_transmit_wh = 0;  // bottom-track transmit
    double bt_receive_wh = 0;   // bottom-track receive
    double wakeup_wh = 0;       // wake-ups
    double init_wh = 0;         // initialisation after each wake-up
    double transmit_wh = 0;     // water-profile transmit
    double receive_wh = 0;      // water-profile receive
    double save_wh = 0;         // saving each ensemble
    double sleep_wh = 0;        // sleep between pings
    double cap_charge_wh = 0;   // transmit capacitor charge and leakage
    double runs = 1;            // times the terms are spent: 1, or the number of bursts

    bool operator==(const PowerBreakdown&) const = default;
};

inline constexpr std::size_t kPowerTerms = 9;

// The energy the model returns, watt-hours: the nine terms added in order, times `runs`;
// 0.0 when that is not a positive finite figure. Exactly the figure of calculate_power /
// calculate_burst_power.
double power_total(const PowerBreakdown& b);

// `b` itself when its total (the terms added in order, times `runs`) is positive and finite;
// otherwise every term 0, so that a total the model reports as 0 has 0 terms too.
PowerBreakdown defined_or_zero(const PowerBreakdown& b);

// Each term times `runs`, watt-hours, in the model's order: the energy a term costs over
// the whole deployment. Their sum may differ from power_total in the last digits.
std::array<double, kPowerTerms> power_terms_wh(const PowerBreakdown& b);

// Names of the nine terms in the model's order ("Bottom-track transmit" ... "Capacitor
// charge").
const std::array<std::string_view, kPowerTerms>& power_term_names();

}  // namespace kelpra
