#pragma once

#include <filesystem>

#include "ADCP/Predictor/PowerBreakdown.h"
#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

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

// The power model proper; reads the defaults for the frequency blocks and calls
// calculate_predicted_range for the bottom-track range. With IsBurst set, one burst is
// charged `burst_hours` hours of sleep and of capacitor leakage: the time until the next
// burst starts. Never below 0.
double _calculate_power(double CEI, double DeploymentDuration, int Beams, double SystemFrequency,
                        bool CWPON, double CWPBL, double CWPBS, int CWPBN, double CWPBB_LagLength,
                        int CWPBB, int CWPP, double CWPTBP, bool CBTON, int CBTBB, double BeamAngle,
                        double SpeedOfSound, double SystemBootPower, double SystemWakeUpTime,
                        double SystemInitPower, double SystemInitTime, bool BroadbandPower,
                        double SystemSavePower, double SystemSaveTime, double SystemSleepPower,
                        double BeamDiameter, double CyclesPerElement, double Salinity,
                        double Temperature, double XdcrDepth, bool IsBurst, int EnsemblesPerBurst,
                        double burst_hours, const PredictorDefaults& defaults,
                        PredictorMessages* messages = nullptr);

// The terms of _calculate_power, runs 1; all 0 when the file cannot be read or the total
// is not finite.
PowerBreakdown _calculate_power_breakdown(
    double CEI, double DeploymentDuration, int Beams, double SystemFrequency, bool CWPON,
    double CWPBL, double CWPBS, int CWPBN, double CWPBB_LagLength, int CWPBB, int CWPP,
    double CWPTBP, bool CBTON, int CBTBB, double BeamAngle, double SpeedOfSound,
    double SystemBootPower, double SystemWakeUpTime, double SystemInitPower, double SystemInitTime,
    bool BroadbandPower, double SystemSavePower, double SystemSaveTime, double SystemSleepPower,
    double BeamDiameter, double CyclesPerElement, double Salinity, double Temperature,
    double XdcrDepth, bool IsBurst, int EnsemblesPerBurst, double burst_hours,
    const PredictorDefaults& defaults, PredictorMessages* messages = nullptr);

// Energy of one burst times the number of bursts in the deployment.
double _calculate_burst_power(
    double CEI, double DeploymentDuration, int Beams, double SystemFrequency, bool CWPON,
    double CWPBL, double CWPBS, int CWPBN, double CWPBB_LagLength, int CWPBB, int CWPP,
    double CWPTBP, bool CBTON, int CBTBB, double BeamAngle, double SpeedOfSound,
    double SystemBootPower, double SystemWakeUpTime, double SystemInitPower, double SystemInitTime,
    bool BroadbandPower, double SystemSavePower, double SystemSaveTime, double SystemSleepPower,
    double BeamDiameter, double CyclesPerElement, double Salinity, double Temperature,
    double XdcrDepth, bool CBI, double CBI_BurstInterval, int CBI_NumEns,
    const PredictorDefaults& defaults, PredictorMessages* messages = nullptr);

// The terms of one burst with `runs` the number of bursts in the deployment.
PowerBreakdown _calculate_burst_power_breakdown(
    double CEI, double DeploymentDuration, int Beams, double SystemFrequency, bool CWPON,
    double CWPBL, double CWPBS, int CWPBN, double CWPBB_LagLength, int CWPBB, int CWPP,
    double CWPTBP, bool CBTON, int CBTBB, double BeamAngle, double SpeedOfSound,
    double SystemBootPower, double SystemWakeUpTime, double SystemInitPower, double SystemInitTime,
    bool BroadbandPower, double SystemSavePower, double SystemSaveTime, double SystemSleepPower,
    double BeamDiameter, double CyclesPerElement, double Salinity, double Temperature,
    double XdcrDepth, bool CBI, double CBI_BurstInterval, int CBI_NumEns,
    const PredictorDefaults& defaults, PredictorMessages* messages = nullptr);

// Batteries needed for PowerUsage watt-hours (0.0 unless given): PowerUsage over the usable
// energy per battery, BatteryCapacity x BatteryDerate less BatterySelfDischarge over
// DeploymentDuration days. Fractional. 0.0, with a line in `messages`, when the file
// cannot be read or lacks a key, or when the usable energy is not positive.
double calculate_number_batteries(const PredictionParams& params,
                                  const std::filesystem::path& file = predictor_json_path(),
                                  PredictorMessages* messages = nullptr);
double calculate_number_batteries(const PredictionParams& params, const PredictorDefaults& defaults,
                                  PredictorMessages* messages = nullptr);

// The battery model proper: PowerUsage (Wh) over the usable energy per battery (Wh). 0.0,
// with a line in `messages`, when the usable energy is not positive. Reads no file.
double _calculate_number_batteries(double PowerUsage, double DeploymentDuration,
                                   double BatteryCapacity, double BatteryDerate,
                                   double BatterySelfDischarge,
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

// Share of the installed battery energy that `energy_wh` uses: energy / (capacity x
// derate x batteries). Not capped at 1; 0.0 when no energy is available (no batteries).
// Reads no file. The panel's battery bar derates by a fixed factor, unlike the number of
// batteries, which takes the derating and self-discharge of the defaults file.
double calculate_battery_usage(double energy_wh, int num_batteries, double battery_capacity_wh,
                               double derate = 0.85);
