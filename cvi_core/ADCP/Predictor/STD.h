#pragma once

#include <filesystem>

#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// Horizontal velocity standard deviation of one ensemble, m/s. Takes CWPP, CWPBS,
// CWPBB_LagLength, BeamAngle, CWPBB, SystemFrequency, SpeedOfSound (default from
// DEFAULT/SpeedOfSound), CyclesPerElement, SNR, Beta and NbFudge. 0.0, with a line in
// `messages`, when the file cannot be read or lacks a key.
double calculate_std(const PredictionParams& params,
                     const std::filesystem::path& file = predictor_json_path(),
                     PredictorMessages* messages = nullptr);
double calculate_std(const PredictionParams& params, const PredictorDefaults& defaults,
                     PredictorMessages* messages = nullptr);

namespace engine {

// The eleven values of the accuracy model, named, in the order of its parameter list.
struct StdInputs {
    int CWPP = 0;                 // pings averaged per ensemble
    double CWPBS = 0;             // bin size, m
    double CWPBB_LagLength = 0;   // water-profile lag length, m
    double BeamAngle = 0;         // degrees from the instrument axis
    int CWPBB = 0;                // eCWPBB_TransmitPulseType code
    double SystemFrequency = 0;   // Hz
    double SpeedOfSound = 0;      // m/s
    double CyclesPerElement = 0;  // carrier cycles per code element
    double SNR = 0;               // dB
    double Beta = 0;              // environmental decorrelation factor
    double NbFudge = 0;           // narrowband accuracy scale factor
};

// The accuracy model proper; reads the defaults for the frequency blocks. A figure that the inputs
// leave undefined (a correlation of 0, a beam angle of 90 degrees) is 0.
double _calculate_std(const StdInputs& in, const PredictorDefaults& defaults,
                      PredictorMessages* messages = nullptr);

}  // namespace engine

}  // namespace kelpra
