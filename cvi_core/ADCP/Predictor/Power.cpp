/*
 * Estimates the energy a deployment draws, in watt-hours, and converts energy into battery
 * figures. The public calculators bind parameters over file defaults, check that the keys were
 * found, and call the engine functions. One engine function computes the terms for standard
 * pinging or for a single burst; the burst calculator calls it for one burst and then sets how
 * many bursts run. Totals are taken from the same breakdowns, so the two cannot drift apart. The
 * battery count works on an energy figure supplied by the caller, so the power calculation has to
 * come first.
 */
#include "ADCP/Predictor/Power.h"

#include <cmath>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Predictor/Range.h"

namespace kelpra {

namespace {

constexpr const char* kPowerMessage = "Error opening predictor.JSON file.  Power";
constexpr const char* kBurstPowerMessage = "Error opening predictor.JSON file. Power";
constexpr const char* kPowerInnerMessage = "Error opening predictor.JSON file";

using engine::PowerSetup;

// The set-up both power calculators take, bound in the order of the model's list.
PowerSetup bind_power_setup(const PredictionParams& p, PredictorFile& f) {
    // The keys are looked up even when p holds a value, because value_or evaluates its argument
    // first. Lookup failures stay recorded in f, so a caller must call report_failure before using
    // the returned set-up.
    const auto D = Scope::Default;
    const auto T = Scope::Top;
    PowerSetup in;
    in.CEI = p.CEI.value_or(f.number(D, "CEI"));
    in.DeploymentDuration = p.DeploymentDuration.value_or(f.number(D, "DeploymentDuration"));
    in.Beams = p.Beams.value_or(f.whole(D, "Beams"));
    in.SystemFrequency = p.SystemFrequency.value_or(f.number(D, "SystemFrequency"));
    in.CWPON = p.CWPON.value_or(f.flag(D, "CWPON"));
    in.CWPBL = p.CWPBL.value_or(f.number(D, "CWPBL"));
    in.CWPBS = p.CWPBS.value_or(f.number(D, "CWPBS"));
    in.CWPBN = p.CWPBN.value_or(f.whole(D, "CWPBN"));
    in.CWPBB_LagLength = p.CWPBB_LagLength.value_or(f.number(D, "CWPBB_LagLength"));
    in.CWPBB = p.CWPBB.value_or(f.whole(D, "CWPBB"));
    in.CWPP = p.CWPP.value_or(f.whole(D, "CWPP"));
    in.CWPTBP = p.CWPTBP.value_or(f.number(D, "CWPTBP"));
    in.CBTON = p.CBTON.value_or(f.flag(D, "CBTON"));
    in.CBTBB = p.CBTBB.value_or(f.whole(D, "CBTBB"));
    in.BeamAngle = p.BeamAngle.value_or(f.number(T, "BeamAngle"));
    in.SpeedOfSound = p.SpeedOfSound.value_or(f.number(T, "SpeedOfSound"));
    in.SystemBootPower = p.SystemBootPower.value_or(f.number(T, "SystemBootPower"));
    // The file key is spelled SystemWakeupTime, unlike the parameter; changing either spelling
    // alone breaks the lookup or the build.
    in.SystemWakeUpTime = p.SystemWakeUpTime.value_or(f.number(T, "SystemWakeupTime"));
    in.SystemInitPower = p.SystemInitPower.value_or(f.number(T, "SystemInitPower"));
    in.SystemInitTime = p.SystemInitTime.value_or(f.number(T, "SystemInitTime"));
    in.BroadbandPower = p.BroadbandPower.value_or(f.flag(T, "BroadbandPower"));
    in.SystemSavePower = p.SystemSavePower.value_or(f.number(T, "SystemSavePower"));
    in.SystemSaveTime = p.SystemSaveTime.value_or(f.number(T, "SystemSaveTime"));
    in.SystemSleepPower = p.SystemSleepPower.value_or(f.number(T, "SystemSleepPower"));
    in.BeamDiameter = p.BeamDiameter.value_or(f.number(T, "BeamDiameter"));
    in.CyclesPerElement = p.CyclesPerElement.value_or(f.number(T, "CyclesPerElement"));
    in.Salinity = p.Salinity.value_or(f.number(T, "Salinity"));
    in.Temperature = p.Temperature.value_or(f.number(T, "Temperature"));
    in.XdcrDepth = p.XdcrDepth.value_or(f.number(T, "XdcrDepth"));
    return in;
}

// Receiver power in W for a beam count.
double receiver_power(int Beams) {
    // Five beams have their own figure and seven or more share another. Other counts, six
    // included, fall through to 3.8 W.
    if (Beams == 5) return 4.3;
    if (Beams >= 7) return 5.0;
    return 3.8;
}

}  // namespace

double calculate_power(const PredictionParams& p, const std::filesystem::path& file,
                       PredictorMessages* messages) {
    return calculate_power(p, PredictorDefaults::read(file), messages);
}

double calculate_burst_power(const PredictionParams& p, const std::filesystem::path& file,
                             PredictorMessages* messages) {
    return calculate_burst_power(p, PredictorDefaults::read(file), messages);
}

PowerBreakdown calculate_power_breakdown(const PredictionParams& p,
                                         const std::filesystem::path& file,
                                         PredictorMessages* messages) {
    return calculate_power_breakdown(p, PredictorDefaults::read(file), messages);
}

PowerBreakdown calculate_burst_power_breakdown(const PredictionParams& p,
                                               const std::filesystem::path& file,
                                               PredictorMessages* messages) {
    return calculate_burst_power_breakdown(p, PredictorDefaults::read(file), messages);
}

double calculate_number_batteries(const PredictionParams& p, const std::filesystem::path& file,
                                  PredictorMessages* messages) {
    return calculate_number_batteries(p, PredictorDefaults::read(file), messages);
}

double calculate_power(const PredictionParams& p, const PredictorDefaults& defaults,
                       PredictorMessages* messages) {
    // Summing the breakdown, rather than computing a total separately, keeps this figure equal to
    // the sum shown for the terms.
    return power_total(calculate_power_breakdown(p, defaults, messages));
}

double calculate_burst_power(const PredictionParams& p, const PredictorDefaults& defaults,
                             PredictorMessages* messages) {
    return power_total(calculate_burst_power_breakdown(p, defaults, messages));
}

PowerBreakdown calculate_power_breakdown(const PredictionParams& p,
                                         const PredictorDefaults& defaults,
                                         PredictorMessages* messages) {
    return guarded(kPowerMessage, PowerBreakdown{}, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kPowerMessage, messages)) return PowerBreakdown{};
        const PowerSetup setup = bind_power_setup(p, f);
        if (f.report_failure(kPowerMessage, messages)) return PowerBreakdown{};
        // IsBurst and EnsemblesPerBurst have no default in the file: left unset, they mean
        // standard pinging. If IsBurst is set here, sleep and leakage are charged for exactly one
        // hour, since this path has no burst interval.
        return engine::_calculate_power_breakdown(
            {.setup = setup,
             .IsBurst = p.IsBurst.value_or(false),
             .EnsemblesPerBurst = p.EnsemblesPerBurst.value_or(0),
             .burst_hours = 1.0},
            defaults, messages);
    });
}

PowerBreakdown calculate_burst_power_breakdown(const PredictionParams& p,
                                               const PredictorDefaults& defaults,
                                               PredictorMessages* messages) {
    return guarded(kBurstPowerMessage, PowerBreakdown{}, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kBurstPowerMessage, messages)) return PowerBreakdown{};
        const PowerSetup setup = bind_power_setup(p, f);
        const auto D = Scope::Default;
        // The burst keys are read through the same f as the set-up, so the single report_failure
        // below covers both groups. It has to stay after the last lookup and before the engine
        // call.
        const engine::BurstPowerInputs in{
            .setup = setup,
            .CBI = p.CBI.value_or(f.flag(D, "CBI")),
            .CBI_BurstInterval = p.CBI_BurstInterval.value_or(f.number(D, "CBI_BurstInterval")),
            .CBI_NumEns = p.CBI_NumEns.value_or(f.whole(D, "CBI_NumEns")),
        };
        if (f.report_failure(kBurstPowerMessage, messages)) return PowerBreakdown{};
        return engine::_calculate_burst_power_breakdown(in, defaults, messages);
    });
}

namespace engine {

double _calculate_power(const PowerInputs& in, const PredictorDefaults& defaults,
                        PredictorMessages* messages) {
    return power_total(_calculate_power_breakdown(in, defaults, messages));
}

// Computes the terms in sequence: counts of ensembles, wake-ups and bottom track pings first, then
// the times per ping, then the energies. Powers in W times seconds are divided by 3600 to give Wh,
// while sleep and leakage are already counted in hours.
PowerBreakdown _calculate_power_breakdown(const PowerInputs& in, const PredictorDefaults& defaults,
                                          PredictorMessages* messages) {
    const PowerSetup& s = in.setup;
    PredictorFile f(defaults);
    if (!f.opened(kPowerInnerMessage, messages)) return PowerBreakdown{};
    const auto block = f.select_block(s.SystemFrequency);
    if (f.report_failure(kPowerInnerMessage, messages)) return PowerBreakdown{};

    // An interval of 0 gives no ensembles instead of a division by zero. One day at a CEI of 600 s
    // gives 86400 / 600 = 144.
    double num_ensembles =
        s.CEI == 0 ? 0.0 : nearest_even(s.DeploymentDuration * 24 * 3600 / s.CEI);
    // A burst takes its ensemble count from the caller, but CEI still decides the wake-ups and the
    // receive time below.
    if (in.IsBurst) num_ensembles = in.EnsemblesPerBurst;

    // At a CEI of 3 s or less the system is charged a single wake-up. Above that it wakes once per
    // ensemble, or once per ping when the pings are also more than 3 s apart: 144 ensembles of 10
    // pings then cost 1440 wake-ups instead of 144.
    double wakeups = 1;
    if (s.CEI > 3.0) wakeups = s.CWPTBP > 3.0 ? num_ensembles * s.CWPP : num_ensembles;

    double bottom_track_pings = 0;
    if (s.CBTON) {
        // One bottom track ping goes with every ten profile pings, but at least one with each
        // ensemble. With 144 ensembles, a CWPP of 4 gives 144 pings and a CWPP of 40 gives 4 x 144
        // = 576.
        bottom_track_pings =
            s.CWPP / 10.0 < 1 ? num_ensembles : nearest_even(s.CWPP / 10.0) * num_ensembles;
    }

    // Only the bottom track range of the result is used here; it sets how long a bottom track ping
    // lasts. For 100 m the time below comes to 0.15 s.
    const PredictedRange range = calculate_predicted_range({.CWPBS = s.CWPBS,
                                                            .CWPBB_LagLength = s.CWPBB_LagLength,
                                                            .BeamAngle = s.BeamAngle,
                                                            .CWPBB = s.CWPBB,
                                                            .SystemFrequency = s.SystemFrequency,
                                                            .SpeedOfSound = s.SpeedOfSound,
                                                            .CyclesPerElement = s.CyclesPerElement,
                                                            .CWPON = s.CWPON,
                                                            .CWPBN = s.CWPBN,
                                                            .CWPBL = s.CWPBL,
                                                            .CBTON = s.CBTON,
                                                            .CBTBB = s.CBTBB,
                                                            .BeamDiameter = s.BeamDiameter,
                                                            .BroadbandPower = s.BroadbandPower,
                                                            .Salinity = s.Salinity,
                                                            .Temperature = s.Temperature,
                                                            .XdcrDepth = s.XdcrDepth},
                                                           defaults, messages);
    const double bottom_track_range = range.bottom_track_m;
    const double bottom_track_time = 0.0015 * bottom_track_range;  // s per m of range

    const FreqBlock b = block.value_or(FreqBlock{});
    // The geometry gets the optional block as a pointer, null when no block matches the frequency,
    // whereas the energy terms use b, which falls back to a default FreqBlock.
    const auto g = sampling_geometry({.SystemFrequency = s.SystemFrequency,
                                      .block = block ? &*block : nullptr,
                                      .CyclesPerElement = s.CyclesPerElement,
                                      .BeamAngle = s.BeamAngle,
                                      .SpeedOfSound = s.SpeedOfSound,
                                      .CWPBB_LagLength = s.CWPBB_LagLength,
                                      .CWPBS = s.CWPBS});

    // A fifth of the bottom track time is charged at the transmit power of each beam. With 576
    // pings of 0.15 s, 10 W and 4 beams this is 576 x 0.03 x 40 / 3600 = 0.192 Wh.
    const double bt_transmit_power =
        bottom_track_pings * 0.2 * bottom_track_time * b.XMIT_W * s.Beams / 3600;
    // This limit is separate from the 700000 Hz one for profile reception below: at 650000 Hz
    // bottom track reception is doubled and profile reception is not. Merging them would change
    // results between the two.
    const double freq_mult = s.SystemFrequency > 600000 ? 2 : 1;
    const double bt_receive_power =
        bottom_track_pings * bottom_track_time * s.SystemBootPower / 3600 * freq_mult;
    const double wakeup_power = wakeups * s.SystemWakeUpTime * s.SystemBootPower / 3600;
    const double init_power = wakeups * s.SystemInitPower * s.SystemInitTime / 3600;

    const bool narrowband = s.CWPBB == static_cast<int>(eCWPBB_TransmitPulseType::NARROWBAND);
    const bool broadband = s.CWPBB == static_cast<int>(eCWPBB_TransmitPulseType::BROADBAND);
    // A sample rate of 0 means no usable timing. Both times then become 0, which keeps the
    // divisions from putting infinities or NaN into the transmit energy.
    const double bin_time = g.sampleRate == 0 ? 0.0 : g.binSamples / g.sampleRate;
    const double lag_time = g.sampleRate == 0 ? 0.0 : g.lagSamples / g.sampleRate;
    // The transmission lasts two bin times unless one of the next two lines replaces that.
    // Broadband with at least 3 code repeats uses repeats times lag, so 5 repeats of a 0.001 s lag
    // last 0.005 s; narrowband lasts one bin time.
    double transmit_code_time = 2 * bin_time;
    if (broadband && g.codeRepeats >= 3) transmit_code_time = g.codeRepeats * lag_time;
    if (narrowband) transmit_code_time = bin_time;

    // Narrowband keeps the full transmit power. For the other pulse types the lag length scales
    // it: 10 lag samples give 0.9 with BroadbandPower and 0.1 without. A lag of 0 samples is
    // caught first because both formulas divide by it.
    double xmt_scale = 1.0;
    if (!narrowband) {
        if (g.lagSamples == 0) {
            xmt_scale = 0.0;
        } else {
            xmt_scale = s.BroadbandPower ? (g.lagSamples - 1) / g.lagSamples : 1 / g.lagSamples;
        }
    }
    const double beam_xmt_power_profile = xmt_scale * b.XMIT_W;
    const double transmit_power =
        transmit_code_time * beam_xmt_power_profile * s.Beams * num_ensembles * s.CWPP / 3600;

    // P is the time needed to listen to all bins of one ping: 30 bins of 0.005 s take 0.15 s.
    const double P = g.sampleRate == 0 ? 0.0 : s.CWPBN * g.binSamples / g.sampleRate;
    double time_between_pings = s.CWPTBP;
    // Pings cannot follow each other faster than the bins are received, so a longer P replaces the
    // requested spacing.
    if (g.sampleRate != 0 && P > s.CWPTBP) time_between_pings = P;
    // With pings more than 1 s apart the receiver is charged for P only; closer pings keep it on
    // for the whole spacing. With P at 0.15 s, a spacing of 2 s costs 0.15 s and a spacing of 0.5
    // s costs 0.5 s.
    const double ping_receive_time = time_between_pings > 1.0 ? P : time_between_pings;
    double receive_time = 0;
    if (!in.IsBurst) {
        if (g.sampleRate == 0) {
            receive_time = s.CEI;
        } else if (s.CWPP == 1) {
            // A single ping per ensemble is charged the entire interval up to a CEI of 3 s, the
            // same limit that decides the wake-ups above. Beyond it, only the listening time
            // counts.
            receive_time = s.CEI > 3 ? P : s.CEI;
        } else {
            receive_time = ping_receive_time;
        }
    } else {
        // Within a burst a single ping is charged the full CEI however long it is; the 3 s limit
        // of standard pinging does not apply.
        receive_time = (s.CWPP == 1 || g.sampleRate == 0) ? s.CEI : ping_receive_time;
    }
    const double system_rcv_power = receiver_power(s.Beams);
    const double freq_mult_rcv_pwr = s.SystemFrequency > 700000 ? 2 : 1;
    // For example, 0.15 s at 3.8 W over 144 ensembles of 10 pings is 820.8 W s, or 0.228 Wh, and
    // twice that above 700000 Hz.
    const double receive_power =
        receive_time * system_rcv_power * num_ensembles * s.CWPP / 3600 * freq_mult_rcv_pwr;

    const double save_power = wakeups * s.SystemSavePower * s.SystemSaveTime / 3600;
    // Sleep and leakage run for the whole deployment, or for one burst until the next.
    const double sleep_power = in.IsBurst ? s.SystemSleepPower * in.burst_hours
                                          : s.SystemSleepPower * s.DeploymentDuration * 24;
    const double sum_xmt_v = b.XMIT_V;
    // The result is in microamperes, hence the factor 1e-6 in the leakage below. With UF at 5000
    // and XMIT_V at 100 the root is 1 and the current 3, which over 24 hours gives 1.3 x 24 x 100
    // x 3e-6 = 0.00936 Wh. Without a block there is no leakage.
    const double sum_leakage_ua = block ? 3.0 * std::sqrt(2e-6 * b.UF * b.XMIT_V) : 0.0;
    const double leakage =
        in.IsBurst ? 1.3 * in.burst_hours * sum_xmt_v * 1e-6 * sum_leakage_ua
                   : 1.3 * s.DeploymentDuration * 24 * sum_xmt_v * 1e-6 * sum_leakage_ua;
    // Recharging adds 3 % of both transmit energies, so those must be final by this point. Leakage
    // is added in full and has no field of its own in the breakdown.
    const double cap_charge_power = 0.03 * (bt_transmit_power + transmit_power) + leakage;

    const PowerBreakdown terms{.bt_transmit_wh = bt_transmit_power,
                               .bt_receive_wh = bt_receive_power,
                               .wakeup_wh = wakeup_power,
                               .init_wh = init_power,
                               .transmit_wh = transmit_power,
                               .receive_wh = receive_power,
                               .save_wh = save_power,
                               .sleep_wh = sleep_power,
                               .cap_charge_wh = cap_charge_power,
                               .runs = 1.0};
    return defined_or_zero(terms);
}

double _calculate_burst_power(const BurstPowerInputs& in, const PredictorDefaults& defaults,
                              PredictorMessages* messages) {
    return power_total(_calculate_burst_power_breakdown(in, defaults, messages));
}

PowerBreakdown _calculate_burst_power_breakdown(const BurstPowerInputs& in,
                                                const PredictorDefaults& defaults,
                                                PredictorMessages* messages) {
    // Each burst is charged sleep and leakage until the next burst starts, so that over a
    // deployment these terms add up to the same hours as with standard pinging.
    PowerInputs one_burst{.setup = in.setup,
                          .IsBurst = in.CBI,
                          .EnsemblesPerBurst = in.CBI_NumEns,
                          .burst_hours = in.CBI_BurstInterval / 3600};
    // Changes only the copy; the number of bursts below still uses the full duration in in.setup.
    // With IsBurst set, the ensemble count and the hours come from the burst fields, so this value
    // does not affect the terms.
    one_burst.setup.DeploymentDuration = 1;
    PowerBreakdown burst = _calculate_power_breakdown(one_burst, defaults, messages);
    // The terms stay those of one burst, and runs carries the number of bursts: 30 days at 3600 s
    // give 720. An interval of 0 gives no runs. The zeroing helper is applied again afterwards
    // because runs is set after the inner call.
    burst.runs = in.CBI_BurstInterval == 0
                     ? 0.0
                     : nearest_even(in.setup.DeploymentDuration * 3600 * 24 / in.CBI_BurstInterval);
    return defined_or_zero(burst);
}

}  // namespace engine

double calculate_number_batteries(const PredictionParams& p, const PredictorDefaults& defaults,
                                  PredictorMessages* messages) {
    return guarded(kPowerInnerMessage, 0.0, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kPowerInnerMessage, messages)) return 0.0;
        const auto D = Scope::Default;
        // PowerUsage is the energy total the caller has already worked out. It has no default in
        // the file, and leaving it unset gives a count of 0.
        const engine::BatteryInputs in{
            .PowerUsage = p.PowerUsage.value_or(0.0),
            .DeploymentDuration = p.DeploymentDuration.value_or(f.number(D, "DeploymentDuration")),
            .BatteryCapacity = p.BatteryCapacity.value_or(f.number(D, "BatteryCapacity")),
            .BatteryDerate = p.BatteryDerate.value_or(f.number(D, "BatteryDerate")),
            .BatterySelfDischarge =
                p.BatterySelfDischarge.value_or(f.number(D, "BatterySelfDischarge")),
        };
        if (f.report_failure(kPowerInnerMessage, messages)) return 0.0;
        return engine::_calculate_number_batteries(in, messages);
    });
}

namespace engine {

double _calculate_number_batteries(const BatteryInputs& in, PredictorMessages* messages) {
    // Self-discharge over the deployment comes off each pack after derating. A 400 Wh pack at
    // 0.85, losing 12 Wh a year over 73 days, keeps 340 - 2.4 = 337.6 Wh. A demand of 506.4 Wh
    // then gives 1.5; the count is not rounded here.
    const double usable = in.BatteryCapacity * in.BatteryDerate -
                          in.BatterySelfDischarge * in.DeploymentDuration / 365.0;
    // Written as a negation so that NaN is caught as well. The 0 returned also stands for no
    // demand, so only the note tells the two cases apart.
    if (!(usable > 0)) {
        if (messages) messages->note("The usable energy per battery is not positive");
        return 0.0;
    }
    return non_negative(in.PowerUsage / usable);
}

}  // namespace engine

BatteryModel read_battery_model(const std::filesystem::path& file, PredictorMessages* messages) {
    return read_battery_model(PredictorDefaults::read(file), messages);
}

BatteryModel read_battery_model(const PredictorDefaults& defaults, PredictorMessages* messages) {
    return guarded(kPowerInnerMessage, BatteryModel{}, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kPowerInnerMessage, messages)) return BatteryModel{};
        BatteryModel m;
        m.derate = f.number(Scope::Default, "BatteryDerate");
        m.self_discharge_wh_per_year = f.number(Scope::Default, "BatterySelfDischarge");
        // Checked after both lookups, so a caller gets either both values from the file or a
        // default model, not a mixture.
        if (f.report_failure(kPowerInnerMessage, messages)) return BatteryModel{};
        return m;
    });
}

double calculate_battery_usage(double energy_wh, int num_batteries, double battery_capacity_wh,
                               double derate) {
    // The result is a fraction of the fitted energy, not a percentage: 340 Wh from two 400 Wh
    // packs at 0.85 is 340 / 680 = 0.5. Self-discharge is not deducted here, unlike in the battery
    // count. With no packs the function returns 0 rather than dividing by zero.
    const double available = battery_capacity_wh * derate * num_batteries;
    if (available == 0 || !std::isfinite(available)) return 0.0;
    const double usage = energy_wh / available;
    return std::isfinite(usage) ? usage : 0.0;
}

}  // namespace kelpra
