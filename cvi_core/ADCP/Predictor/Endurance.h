#pragma once

#include <limits>
#include <string>

namespace kelpra {

// What a plan's totals say about the deployment: how long the fitted batteries and the card
// last, and whether the plan fits its duration.

struct EnduranceInputs {
    double duration_days = 0;  // deployment duration
    double energy_wh = 0;      // energy of all tabs over the duration
    // The tabs' calculate_number_batteries added up, as the panel's total shows them (each
    // tab's self-discharge over its share of the days); the verdict counts packs_exact.
    double batteries_needed = 0;
    int batteries_fitted = 0;               // battery packs in the instrument
    double battery_capacity_wh = 0;         // of one new pack
    double battery_derate = 0;              // BatteryDerate of the battery model
    double self_discharge_wh_per_year = 0;  // BatterySelfDischarge of the battery model
    double data_bytes = 0;           // data recorded over the duration (0 when recording is off)
    double card_bytes = 0;           // storage fitted
    double battery_reserve_pct = 0;  // share of the battery days the plan must leave unused, %
    // What keeps the plan from recording any ensemble: an ensemble interval of 0 s (standard
    // pinging) or a burst interval of 0 s (burst pinging). Such a plan never fits.
    enum class Idle { No, EnsembleInterval, BurstInterval } idle = Idle::No;
};

inline constexpr double kForever = std::numeric_limits<double>::infinity();

enum class Limit { None, Batteries, Card };

struct Endurance {
    double battery_days = kForever;  // until the fitted packs are used up; kForever: no energy
    double card_days = kForever;     // until the card is full; kForever: nothing recorded
    bool batteries_fit = true;       // the batteries last the duration
    bool card_fits = true;           // the data is no more than the card holds
    // Packs that last the duration, each self-discharging over all of it: E / (C - s D / 365)
    // (see deployment_endurance); kForever when self-discharge alone empties a pack.
    double packs_exact = 0;
    int packs_needed = 0;       // packs_exact rounded up: more than fitted exactly when short
    Limit first = Limit::None;  // which runs out first (None: neither ever does)
    // The batteries last, but the deployment is longer than (1 - reserve) x the battery days.
    bool below_reserve = false;
    // Of the battery days, the share and the days left after the deployment (0 when the
    // batteries do not last; 100 % and kForever when no energy is drawn).
    double reserve_left_pct = 100;
    double reserve_left_days = kForever;
    bool records = true;  // some ensemble is recorded (see EnduranceInputs::idle)

    bool fits() const { return batteries_fit && card_fits && records; }
};

// Endurance of a plan. The energy of a plan grows in proportion to its days (sleep, leakage
// and the ensemble counts do; the one start-up wake-up of continuous pinging is left out),
// so at d days the model needs E d / D watt-hours from packs that each hold C - s d / 365
// (C capacity x derate, s self-discharge per year): the fitted packs sit in the instrument
// for the whole deployment whichever tab draws on them, so they self-discharge over all
// d days however the energy is split between tabs. The battery days are the d at which that
// need equals the packs fitted, N C / (E / D + N s / 365); the plan's batteries fit exactly
// when these days reach D. The card days are card / (data / D).
Endurance deployment_endurance(const EnduranceInputs& in);

// "Battery reserve 15 %: 15.2 % left, 32.3 days", or "...: none left" when the batteries do
// not last, "...: no battery energy is drawn" when nothing draws energy.
std::string reserve_text(const EnduranceInputs& in, const Endurance& e);

// One sentence for the user, e.g. "Batteries last 61.3 days, the card 212.0 days: the plan
// fits 30 days.", "... the plan fits 30 days, but with less than 10 % reserve." or "Batteries run
// out after 4.0 of 30 days: 15 packs needed, 2 fitted." A plan that records nothing says why
// and what to do: "No ensemble is recorded with an ensemble interval of 0 s: set the interval."
std::string endurance_verdict(const EnduranceInputs& in, const Endurance& e);

}  // namespace kelpra
