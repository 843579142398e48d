#pragma once

#include <filesystem>

#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

// Largest horizontal velocity the water profile resolves before it wraps, m/s. Takes CWPBB,
// CWPBB_LagLength, CWPBS, BeamAngle, SystemFrequency, SpeedOfSound and CyclesPerElement.
// 0.0, with a line in `messages`, when the file cannot be read or lacks a key.
double calculate_max_velocity(const PredictionParams& params,
                              const std::filesystem::path& file = predictor_json_path(),
                              PredictorMessages* messages = nullptr);
double calculate_max_velocity(const PredictionParams& params, const PredictorDefaults& defaults,
                              PredictorMessages* messages = nullptr);

// The maximum-velocity model proper; reads the defaults for the frequency blocks. 0 for a beam
// angle of 90 degrees, where the bin length along the beam is undefined.
double _calculate_max_velocity(int CWPBB, double CWPBB_LagLength, double CWPBS, double BeamAngle,
                               double SystemFrequency, double SpeedOfSound, double CyclesPerElement,
                               const PredictorDefaults& defaults,
                               PredictorMessages* messages = nullptr);
