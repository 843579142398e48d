#pragma once

#include <optional>
#include <string>

namespace kelpra {

// Named inputs of the prediction calculators. Every member may be left out; a calculator
// then takes the member's default from predictor.json (or a fixed default where the
// calculator says so). A calculator reads only the members it takes and ignores the rest,
// so one set of parameters can be handed to several calculators.
//
// Designated initialisers must follow the declaration order below, e.g.
//   calculate_std({.CWPP = 9, .CWPBS = 4.0, .BeamAngle = 20, .CWPBB = 0});
// The order starts with the velocity standard deviation's parameters, then those the range,
// power, battery and storage calculators add.
struct PredictionParams {
    std::optional<int> CWPP{};                 // pings averaged per ensemble
    std::optional<double> CWPBS{};             // bin size, m
    std::optional<double> CWPBB_LagLength{};   // water-profile lag length, m
    std::optional<double> BeamAngle{};         // degrees from the instrument axis
    std::optional<int> CWPBB{};                // eCWPBB_TransmitPulseType code
    std::optional<double> SystemFrequency{};   // Hz
    std::optional<double> SpeedOfSound{};      // m/s
    std::optional<double> CyclesPerElement{};  // carrier cycles per code element
    std::optional<double> SNR{};               // dB
    std::optional<double> Beta{};              // environmental decorrelation factor
    std::optional<double> NbFudge{};           // narrowband accuracy scale factor

    std::optional<bool> CWPON{};           // water profiling on
    std::optional<int> CWPBN{};            // number of bins
    std::optional<double> CWPBL{};         // blank, m
    std::optional<bool> CBTON{};           // bottom tracking on
    std::optional<int> CBTBB{};            // eCBTBB_Mode code
    std::optional<double> BeamDiameter{};  // transducer diameter, m
    std::optional<bool> BroadbandPower{};  // coded pulse transmits (lag-1)/lag of the time
    std::optional<double> Salinity{};      // ppt
    std::optional<double> Temperature{};   // degrees C
    std::optional<double> XdcrDepth{};     // transducer depth, m

    std::optional<double> CEI{};                 // s between ensembles
    std::optional<double> DeploymentDuration{};  // days
    std::optional<int> Beams{};                  // number of beams
    std::optional<double> CWPTBP{};              // s between the pings of an ensemble
    std::optional<double> SystemBootPower{};     // W
    std::optional<double> SystemWakeUpTime{};    // s (default from the key SystemWakeupTime)
    std::optional<double> SystemInitPower{};     // W
    std::optional<double> SystemInitTime{};      // s
    std::optional<double> SystemSavePower{};     // W
    std::optional<double> SystemSaveTime{};      // s
    std::optional<double> SystemSleepPower{};    // W
    std::optional<bool> IsBurst{};               // calculate_power: one burst only (default false)
    std::optional<int> EnsemblesPerBurst{};      // calculate_power: ensembles in it (default 0)
    std::optional<bool> CBI{};                   // burst pinging on
    std::optional<double> CBI_BurstInterval{};   // s from one burst to the next
    std::optional<int> CBI_NumEns{};             // ensembles per burst

    std::optional<double> PowerUsage{};            // Wh to supply (default 0.0)
    std::optional<double> BatteryCapacity{};       // Wh per battery
    std::optional<double> BatteryDerate{};         // usable share of the capacity
    std::optional<double> BatterySelfDischarge{};  // Wh lost per battery per year

    std::optional<std::string> CEOUTPUT{};  // "CVB" or another text (PD0)
    std::optional<bool> IsE0000001{};       // Beam Vel
    std::optional<bool> IsE0000002{};       // Instrument Vel
    std::optional<bool> IsE0000003{};       // Earth Vel
    std::optional<bool> IsE0000004{};       // Amplitude
    std::optional<bool> IsE0000005{};       // Correlation
    std::optional<bool> IsE0000006{};       // Beam Good Ping
    std::optional<bool> IsE0000007{};       // Earth Good Ping
    std::optional<bool> IsE0000008{};       // Ensemble
    std::optional<bool> IsE0000009{};       // Ancillary
    std::optional<bool> IsE0000010{};       // Bottom Track
    std::optional<bool> IsE0000011{};       // NMEA
    std::optional<bool> IsE0000012{};       // WP Engineering
    std::optional<bool> IsE0000013{};       // BT Engineering
    std::optional<bool> IsE0000014{};       // System Settings
    std::optional<bool> IsE0000015{};       // Range Tracking

    bool operator==(const PredictionParams&) const = default;
};

}  // namespace kelpra
