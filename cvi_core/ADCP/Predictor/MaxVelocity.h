#pragma once

#include <filesystem>

#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// Largest horizontal velocity the water profile resolves before it wraps, m/s. Takes CWPBB,
// CWPBB_LagLength, CWPBS, BeamAngle, SystemFrequency, SpeedOfSound and CyclesPerElement.
// 0.0, with a line in `messages`, when the file cannot be read or lacks a key.
double calculate_max_velocity(const PredictionParams& params,
                              const std::filesystem::path& file = predictor_json_path(),
                              PredictorMessages* messages = nullptr);
double calculate_max_velocity(const PredictionParams& params, const PredictorDefaults& defaults,
                              PredictorMessages* messages = nullptr);

namespace engine {

// The seven values of the maximum-velocity model, named, in the order of its parameter list.
struct MaxVelocityInputs {
    int CWPBB = 0;                // eCWPBB_TransmitPulseType code
    double CWPBB_LagLength = 0;   // water-profile lag length, m
    double CWPBS = 0;             // bin size, m
    double BeamAngle = 0;         // degrees from the instrument axis
    double SystemFrequency = 0;   // Hz
    double SpeedOfSound = 0;      // m/s; 0 is taken as 1490 (sea water)
    double CyclesPerElement = 0;  // carrier cycles per code element; 0 is taken as 1
};

// The maximum-velocity model proper; reads the defaults for the frequency blocks. 0 for a beam
// angle of 90 degrees, where the bin length along the beam is undefined.
double _calculate_max_velocity(const MaxVelocityInputs& in, const PredictorDefaults& defaults,
                               PredictorMessages* messages = nullptr);

}  // namespace engine

}  // namespace kelpra
