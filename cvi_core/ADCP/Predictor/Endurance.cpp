#include "ADCP/Predictor/Endurance.h"

#include <algorithm>
#include <cmath>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/DataStorage.h"

namespace kelpra {

namespace {

double battery_days(const EnduranceInputs& in) {
    if (!(in.energy_wh > 0) || !(in.duration_days > 0)) return kForever;
    const double usable_wh = in.battery_capacity_wh * in.battery_derate;
    if (!(usable_wh > 0) || in.batteries_fitted <= 0) return 0.0;
    const double n = in.batteries_fitted;
    const double wh_per_day = in.energy_wh / in.duration_days;
    const double days = n * usable_wh / (wh_per_day + n * in.self_discharge_wh_per_year / 365.0);
    return std::isfinite(days) ? days : kForever;
}

double packs_exact(const EnduranceInputs& in) {
    if (!(in.energy_wh > 0)) return 0.0;
    const double usable_wh = in.battery_capacity_wh * in.battery_derate -
                             in.self_discharge_wh_per_year * in.duration_days / 365.0;
    const double packs = in.energy_wh / usable_wh;
    return usable_wh > 0 && std::isfinite(packs) ? packs : kForever;
}

double card_days(const EnduranceInputs& in) {
    if (!(in.data_bytes > 0) || !(in.duration_days > 0)) return kForever;
    const double days = in.card_bytes / (in.data_bytes / in.duration_days);
    return std::isfinite(days) ? days : kForever;
}

std::string days_text(double days) { return number_text(days, 1); }

// The duration as the user set it: "30", or "2.5" for a part day; "day" or "days".
std::string duration_text(double days) {
    return whole_or_number_text(days) + (days == 1 ? " day" : " days");
}

std::string packs_text(const EnduranceInputs& in, const Endurance& e) {
    return std::to_string(e.packs_needed) + (e.packs_needed == 1 ? " pack" : " packs") +
           " needed, " + std::to_string(in.batteries_fitted) + " fitted";
}

// The share of the battery days left, to 0.1 %, never rounded across the reserve: a plan
// below its reserve shows at most the largest tenth under it (14.95 % left of 15 % is
// "14.9"), one that keeps it at least the smallest tenth at or above it.
double shown_left_pct(const EnduranceInputs& in, const Endurance& e) {
    const double reserve = in.battery_reserve_pct;
    double shown = round_half_even(e.reserve_left_pct, 1);
    if (!(reserve > 0) || !e.batteries_fit) return shown;
    if (e.below_reserve) {
        while (!(shown < reserve)) shown = round_half_even(shown - 0.1, 1);
    } else {
        while (shown < reserve) shown = round_half_even(shown + 0.1, 1);
    }
    return shown;
}

std::string card_text(const EnduranceInputs& in) {
    return bytes_2_human_readable(in.data_bytes) + " needed, " +
           bytes_2_human_readable(in.card_bytes) + " fitted";
}

}  // namespace

Endurance deployment_endurance(const EnduranceInputs& in) {
    Endurance e;
    e.battery_days = battery_days(in);
    e.card_days = card_days(in);
    // No usable energy at all (a broken battery model) never fits a plan that draws energy.
    // The fit is judged on the days themselves, so that the verdict's days and its fit agree
    // where the pack count would tie.
    e.batteries_fit = e.battery_days > 0 && e.battery_days >= in.duration_days;
    e.card_fits = in.data_bytes <= in.card_bytes;
    e.records = in.idle == EnduranceInputs::Idle::No;
    // The reserve is judged on the battery days the verdict shows, unrounded: the plan keeps
    // r % in hand when its days are at most (1 - r) of them.
    if (e.battery_days != kForever) {
        const double left = e.battery_days - in.duration_days;
        e.reserve_left_days = std::max(left, 0.0);
        e.reserve_left_pct = e.battery_days > 0 ? std::max(left / e.battery_days * 100, 0.0) : 0.0;
    }
    e.below_reserve = e.batteries_fit && in.battery_reserve_pct > 0 &&
                      !(in.duration_days <= (1 - in.battery_reserve_pct / 100) * e.battery_days);
    e.packs_exact = packs_exact(in);
    const double packs = std::ceil(e.packs_exact);
    e.packs_needed = std::isfinite(packs) && packs > 0 && packs < 1e9 ? static_cast<int>(packs) : 0;
    // On the edge the rounded count could say otherwise than the days: the days decide.
    if (e.batteries_fit) {
        e.packs_needed = std::min(e.packs_needed, in.batteries_fitted);
    } else {
        e.packs_needed = std::max(e.packs_needed, in.batteries_fitted + 1);
    }
    if (e.battery_days != kForever || e.card_days != kForever) {
        e.first = e.battery_days <= e.card_days ? Limit::Batteries : Limit::Card;
    }
    return e;
}

std::string reserve_text(const EnduranceInputs& in, const Endurance& e) {
    const std::string head =
        "Battery reserve " + whole_or_number_text(in.battery_reserve_pct) + " %: ";
    if (!e.records) return head + "not counted, nothing is recorded";
    if (e.battery_days == kForever) return head + "no battery energy is drawn";
    if (!(e.reserve_left_days > 0)) return head + "none left";
    return head + number_text(shown_left_pct(in, e), 1) + " % left, " +
           days_text(e.reserve_left_days) + " days";
}

std::string endurance_verdict(const EnduranceInputs& in, const Endurance& e) {
    switch (in.idle) {
        case EnduranceInputs::Idle::EnsembleInterval:
            return "No ensemble is recorded with an ensemble interval of 0 s: set the interval.";
        case EnduranceInputs::Idle::BurstInterval:
            return "No burst is recorded with a burst interval of 0 s: set the burst interval.";
        case EnduranceInputs::Idle::No:
            break;
    }
    const std::string of = " of " + duration_text(in.duration_days);
    if (e.fits()) {
        const std::string batteries = e.battery_days == kForever
                                          ? "No battery energy is drawn"
                                          : "Batteries last " + days_text(e.battery_days) + " days";
        const std::string card = e.card_days == kForever
                                     ? "nothing is recorded"
                                     : "the card " + days_text(e.card_days) + " days";
        const std::string reserve =
            e.below_reserve ? ", but with less than " +
                                  whole_or_number_text(in.battery_reserve_pct) + " % reserve"
                            : "";
        return batteries + ", " + card + ": the plan fits " + duration_text(in.duration_days) +
               reserve + ".";
    }
    const std::string batteries_out = "after " + days_text(e.battery_days);
    const std::string card_full = "after " + days_text(e.card_days);
    if (!e.card_fits && e.batteries_fit) {
        return "The card fills " + card_full + of + ": " + card_text(in) + ".";
    }
    if (e.card_fits) {
        return "Batteries run out " + batteries_out + of + ": " + packs_text(in, e) + ".";
    }
    if (e.first == Limit::Card) {
        return "The card fills " + card_full + " and batteries run out " + batteries_out + of +
               ": " + card_text(in) + "; " + packs_text(in, e) + ".";
    }
    return "Batteries run out " + batteries_out + " and the card fills " + card_full + of + ": " +
           packs_text(in, e) + "; " + card_text(in) + ".";
}

}  // namespace kelpra
