#pragma once

#include <filesystem>

#include "ADCP/Predictor/PowerBreakdown.h"
#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// Energy in watt-hours of standard pinging over DeploymentDuration days, or of one burst of
// EnsemblesPerBurst ensembles when IsBurst is set (IsBurst false and EnsemblesPerBurst 0
// unless given). Takes CEI, DeploymentDuration, Beams, SystemFrequency, CWPON, CWPBL, CWPBS,
// CWPBN, CWPBB_LagLength, CWPBB, CWPP, CWPTBP, CBTON, CBTBB, BeamAngle, SpeedOfSound,
// SystemBootPower, SystemWakeUpTime (default from the key SystemWakeupTime),
// SystemInitPower, SystemInitTime, BroadbandPower, SystemSavePower, SystemSaveTime,
// SystemSleepPower, BeamDiameter, CyclesPerElement, Salinity, Temperature and XdcrDepth.
// 0.0, with a line in `messages`, when the file cannot be read or lacks a key.
double calculate_power(const PredictionParams& params,
                       const std::filesystem::path& file = predictor_json_path(),
                       PredictorMessages* messages = nullptr);
double calculate_power(const PredictionParams& params, const PredictorDefaults& defaults,
                       PredictorMessages* messages = nullptr);

// Energy in watt-hours of burst pinging over DeploymentDuration days: one burst of
// CBI_NumEns ensembles every CBI_BurstInterval seconds. Takes the parameters of
// calculate_power (without IsBurst and EnsemblesPerBurst) and CBI, CBI_BurstInterval and
// CBI_NumEns. 0.0, with a line in `messages`, when the file cannot be read or lacks
// a key.
double calculate_burst_power(const PredictionParams& params,
                             const std::filesystem::path& file = predictor_json_path(),
                             PredictorMessages* messages = nullptr);
double calculate_burst_power(const PredictionParams& params, const PredictorDefaults& defaults,
                             PredictorMessages* messages = nullptr);

// The nine terms behind calculate_power and calculate_burst_power, bound and computed by the
// same code: power_total of the result is exactly the figure those return. All terms 0 on
// the failures for which those return 0.0.
PowerBreakdown calculate_power_breakdown(const PredictionParams& params,
                                         const std::filesystem::path& file = predictor_json_path(),
                                         PredictorMessages* messages = nullptr);
PowerBreakdown calculate_power_breakdown(const PredictionParams& params,
                                         const PredictorDefaults& defaults,
                                         PredictorMessages* messages = nullptr);
PowerBreakdown calculate_burst_power_breakdown(
    const PredictionParams& params, const std::filesystem::path& file = predictor_json_path(),
    PredictorMessages* messages = nullptr);
PowerBreakdown calculate_burst_power_breakdown(const PredictionParams& params,
                                               const PredictorDefaults& defaults,
                                               PredictorMessages* messages = nullptr);

// Batteries needed for PowerUsage watt-hours (0.0 unless given): PowerUsage over the usable
// energy per battery, BatteryCapacity x BatteryDerate less BatterySelfDischarge over
// DeploymentDuration days. Fractional. 0.0, with a line in `messages`, when the file
// cannot be read or lacks a key, or when the usable energy is not positive.
double calculate_number_batteries(const PredictionParams& params,
                                  const std::filesystem::path& file = predictor_json_path(),
                                  PredictorMessages* messages = nullptr);
double calculate_number_batteries(const PredictionParams& params, const PredictorDefaults& defaults,
                                  PredictorMessages* messages = nullptr);

// The battery model's constants from the defaults file.
struct BatteryModel {
    double derate = 0;                      // BatteryDerate, usable share of the capacity
    double self_discharge_wh_per_year = 0;  // BatterySelfDischarge, per battery
};

// BatteryDerate and BatterySelfDischarge of the "DEFAULT" object; zeros, with a line in
// `messages`, when the file cannot be read or lacks them.
BatteryModel read_battery_model(const std::filesystem::path& file = predictor_json_path(),
                                PredictorMessages* messages = nullptr);
BatteryModel read_battery_model(const PredictorDefaults& defaults,
                                PredictorMessages* messages = nullptr);

// The battery bar's fixed derating.
inline constexpr double kBatteryUsageDerate = 0.85;

// Share of the installed battery energy that `energy_wh` uses: energy / (capacity x
// derate x batteries). Not capped at 1; 0.0 when no energy is available (no batteries).
// Reads no file. The panel's battery bar derates by a fixed factor, unlike the number of
// batteries, which takes the derating and self-discharge of the defaults file.
double calculate_battery_usage(double energy_wh, int num_batteries, double battery_capacity_wh,
                               double derate = kBatteryUsageDerate);

namespace engine {

// The set-up and instrument values that both power models take, named, in the order of
// their parameter list.
struct PowerSetup {
    double CEI = 0;                 // s between ensembles
    double DeploymentDuration = 0;  // days
    int Beams = 0;                  // number of beams
    double SystemFrequency = 0;     // Hz
    bool CWPON = false;             // water profiling on
    double CWPBL = 0;               // blank, m
    double CWPBS = 0;               // bin size, m
    int CWPBN = 0;                  // number of bins
    double CWPBB_LagLength = 0;     // water-profile lag length, m
    int CWPBB = 0;                  // eCWPBB_TransmitPulseType code
    int CWPP = 0;                   // pings per ensemble
    double CWPTBP = 0;              // s between the pings of an ensemble
    bool CBTON = false;             // bottom tracking on
    int CBTBB = 0;                  // eCBTBB_Mode code
    double BeamAngle = 0;           // degrees from the instrument axis
    double SpeedOfSound = 0;        // m/s
    double SystemBootPower = 0;     // W
    double SystemWakeUpTime = 0;    // s
    double SystemInitPower = 0;     // W
    double SystemInitTime = 0;      // s
    bool BroadbandPower = false;    // coded pulse transmits (lag-1)/lag of the time
    double SystemSavePower = 0;     // W
    double SystemSaveTime = 0;      // s
    double SystemSleepPower = 0;    // W
    double BeamDiameter = 0;        // transducer diameter, m
    double CyclesPerElement = 0;    // carrier cycles per code element
    double Salinity = 0;            // ppt
    double Temperature = 0;         // degrees C
    double XdcrDepth = 0;           // transducer depth, m
};

// The values of the standard power model: the set-up, then whether it is one burst.
struct PowerInputs {
    PowerSetup setup;           // what pings, how and with which instrument
    bool IsBurst = false;       // one burst of EnsemblesPerBurst ensembles, not the deployment
    int EnsemblesPerBurst = 0;  // ensembles of that burst
    double burst_hours = 1.0;   // h of sleep and capacitor leakage charged to that burst
};

// The values of the burst power model: the set-up, then the burst pinging.
struct BurstPowerInputs {
    PowerSetup setup;                 // what pings, how and with which instrument
    bool CBI = true;                  // burst pinging on
    double CBI_BurstInterval = 3600;  // s from one burst to the next
    int CBI_NumEns = 4096;            // ensembles per burst
};

// The power model proper; reads the defaults for the frequency blocks and calls
// calculate_predicted_range for the bottom-track range. With IsBurst set, one burst is
// charged `burst_hours` hours of sleep and of capacitor leakage: the time until the next
// burst starts. Never below 0.
double _calculate_power(const PowerInputs& in, const PredictorDefaults& defaults,
                        PredictorMessages* messages = nullptr);

// The terms of _calculate_power, runs 1; all 0 when the file cannot be read or the total
// is not finite.
PowerBreakdown _calculate_power_breakdown(const PowerInputs& in, const PredictorDefaults& defaults,
                                          PredictorMessages* messages = nullptr);

// Energy of one burst times the number of bursts in the deployment.
double _calculate_burst_power(const BurstPowerInputs& in, const PredictorDefaults& defaults,
                              PredictorMessages* messages = nullptr);

// The terms of one burst with `runs` the number of bursts in the deployment.
PowerBreakdown _calculate_burst_power_breakdown(const BurstPowerInputs& in,
                                                const PredictorDefaults& defaults,
                                                PredictorMessages* messages = nullptr);

// The values of the battery model, named, in the order of its parameter list.
struct BatteryInputs {
    double PowerUsage = 0;            // Wh to supply
    double DeploymentDuration = 0;    // days
    double BatteryCapacity = 0;       // Wh per battery
    double BatteryDerate = 0;         // usable share of the capacity
    double BatterySelfDischarge = 0;  // Wh lost per battery per year
};

// The battery model proper: PowerUsage (Wh) over the usable energy per battery (Wh). 0.0,
// with a line in `messages`, when the usable energy is not positive. Reads no file.
double _calculate_number_batteries(const BatteryInputs& in, PredictorMessages* messages = nullptr);

}  // namespace engine

}  // namespace kelpra
