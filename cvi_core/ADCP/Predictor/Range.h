#pragma once

#include <filesystem>

#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// The four distances of the range model, in the order the model gives them.
struct PredictedRange {
    double bottom_track_m = 0.0;   // bottom-track range, m
    double water_profile_m = 0.0;  // water-profile range, m
    double first_bin_m = 0.0;      // first-bin position below the instrument, m
    double configured_m = 0.0;     // blank plus all bins, m
};

// Bottom-track range, water-profile range, first-bin position and configured range, in m.
// Takes CWPON, CWPBB, CWPBS, CWPBN, CWPBL, CBTON, CBTBB, SystemFrequency, BeamDiameter,
// CyclesPerElement, BeamAngle, SpeedOfSound, CWPBB_LagLength, BroadbandPower, Salinity,
// Temperature and XdcrDepth; absent ones come from the defaults file. Four zeros, with a line in
// `messages`, when the file cannot be read or lacks a key.
PredictedRange calculate_predicted_range(const PredictionParams& params,
                                         const std::filesystem::path& file = predictor_json_path(),
                                         PredictorMessages* messages = nullptr);
PredictedRange calculate_predicted_range(const PredictionParams& params,
                                         const PredictorDefaults& defaults,
                                         PredictorMessages* messages = nullptr);

namespace engine {

// The seventeen values of the range model, named, in the order of its parameter list.
struct RangeInputs {
    bool CWPON = false;           // water profiling on
    int CWPBB = 0;                // eCWPBB_TransmitPulseType code
    double CWPBS = 0;             // bin size, m
    int CWPBN = 0;                // number of bins
    double CWPBL = 0;             // blank, m
    bool CBTON = false;           // bottom tracking on
    int CBTBB = 0;                // eCBTBB_Mode code
    double SystemFrequency = 0;   // Hz
    double BeamDiameter = 0;      // transducer diameter, m
    double CyclesPerElement = 0;  // carrier cycles per code element
    double BeamAngle = 0;         // degrees from the instrument axis
    double SpeedOfSound = 0;      // m/s; 0 is taken as 1490 (sea water)
    double CWPBB_LagLength = 0;   // water-profile lag length, m
    bool BroadbandPower = false;  // coded pulse transmits (lag-1)/lag of the time
    double Salinity = 0;          // ppt
    double Temperature = 0;       // degrees C
    double XdcrDepth = 0;         // transducer depth, m
};

// The range model proper; reads the defaults for the frequency blocks and NB_PROFILE_REF. The two
// reach figures are 0 when the frequency lies in no band and never below 0; a figure that the
// inputs leave undefined (a frequency, diameter or bin size of 0 or below) is 0.
PredictedRange _calculate_predicted_range(const RangeInputs& in, const PredictorDefaults& defaults,
                                          PredictorMessages* messages = nullptr);

}  // namespace engine

// Absorption of sound in sea water, dB/m (Francois-Garrison, pH 8); 0 when the frequency,
// speed of sound or salinity is 0. Reads no file.
double calc_absorption(double SystemFrequency, double SpeedOfSound, double Salinity,
                       double Temperature, double XdcrDepth);

}  // namespace kelpra
