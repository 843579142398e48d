#pragma once

#include <filesystem>

#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

// Horizontal velocity standard deviation of one ensemble, m/s. Takes CWPP, CWPBS,
// CWPBB_LagLength, BeamAngle, CWPBB, SystemFrequency, SpeedOfSound (default from
// DEFAULT/SpeedOfSound), CyclesPerElement, SNR, Beta and NbFudge. 0.0, with a line in
// `messages`, when the file cannot be read or lacks a key.
double calculate_std(const PredictionParams& params,
                     const std::filesystem::path& file = predictor_json_path(),
                     PredictorMessages* messages = nullptr);
double calculate_std(const PredictionParams& params, const PredictorDefaults& defaults,
                     PredictorMessages* messages = nullptr);

// The accuracy model proper; reads the defaults for the frequency blocks. A figure that the inputs
// leave undefined (a correlation of 0, a beam angle of 90 degrees) is 0.
double _calculate_std(int CWPP, double CWPBS, double CWPBB_LagLength, double BeamAngle, int CWPBB,
                      double SystemFrequency, double SpeedOfSound, double CyclesPerElement,
                      double SNR, double Beta, double NbFudge, const PredictorDefaults& defaults,
                      PredictorMessages* messages = nullptr);
