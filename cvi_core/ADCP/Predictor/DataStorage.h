#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "ADCP/Predictor/EnsembleBreakdown.h"
#include "ADCP/Predictor/PredictionParams.h"
#include "ADCP/Predictor/PredictorFile.h"

namespace kelpra {

// Bytes recorded with standard pinging over DeploymentDuration days: ensembles (one every
// CEI seconds, none when CEI is 0) times the ensemble size. Takes CEOUTPUT, CWPBN, Beams,
// DeploymentDuration, CEI and IsE0000001 to IsE0000015. 0.0, with a line in `messages`, when
// the file cannot be read or lacks a key.
double calculate_storage_amount(const PredictionParams& params,
                                const std::filesystem::path& file = predictor_json_path(),
                                PredictorMessages* messages = nullptr);
double calculate_storage_amount(const PredictionParams& params, const PredictorDefaults& defaults,
                                PredictorMessages* messages = nullptr);

// Bytes recorded with burst pinging over DeploymentDuration days: CBI_NumEns ensembles every
// CBI_BurstInterval seconds (none when the interval is 0). Takes CEOUTPUT, CBI_NumEns,
// CBI_BurstInterval, CWPBN, Beams, DeploymentDuration and IsE0000001 to IsE0000015. 0.0,
// with a line in `messages`, when the file cannot be read or lacks a key.
double calculate_burst_storage_amount(const PredictionParams& params,
                                      const std::filesystem::path& file = predictor_json_path(),
                                      PredictorMessages* messages = nullptr);
double calculate_burst_storage_amount(const PredictionParams& params,
                                      const PredictorDefaults& defaults,
                                      PredictorMessages* messages = nullptr);

// Bytes of one ensemble in the CEOUTPUT format ("CVB", else PD0). Takes CEOUTPUT, CWPBN,
// Beams and IsE0000001 to IsE0000015. 0.0, with a line in `messages`, when the file
// cannot be read or lacks a key.
double calculate_ensemble_size(const PredictionParams& params,
                               const std::filesystem::path& file = predictor_json_path(),
                               PredictorMessages* messages = nullptr);
double calculate_ensemble_size(const PredictionParams& params, const PredictorDefaults& defaults,
                               PredictorMessages* messages = nullptr);

// The bytes of one ensemble by data set, from the same code and parameters as
// calculate_ensemble_size: ensemble_total of the result is exactly that figure. All 0,
// with a line in `messages`, when the file cannot be read or lacks a key.
EnsembleBreakdown calculate_ensemble_breakdown(
    const PredictionParams& params, const std::filesystem::path& file = predictor_json_path(),
    PredictorMessages* messages = nullptr);
EnsembleBreakdown calculate_ensemble_breakdown(const PredictionParams& params,
                                               const PredictorDefaults& defaults,
                                               PredictorMessages* messages = nullptr);

// A byte count as text with one decimal and a unit: "831.0 bytes", "4.6 KB", "11.3 GB".
// The unit goes up while the amount is at least 1024 of it, up to TB. A negative or
// non-finite count is rejected: the text is empty, and the line "!!! numberOfBytes can't be
// smaller than 0 !!!" goes to `messages` (when given).
std::string bytes_2_human_readable(double count, PredictorMessages* messages = nullptr);

namespace engine {

// The storage models proper; they read no file. Bytes of the whole deployment (standard or
// burst pinging), 0 when CEI or CBI_BurstInterval is 0 and never below 0.
double _calculate_storage_amount(const std::string& CEOUTPUT, int CWPBN, int Beams,
                                 double DeploymentDuration, double CEI, const DataSetFlags& flags);
double _calculate_burst_storage_amount(const std::string& CEOUTPUT, int CBI_NumEns,
                                       double CBI_BurstInterval, int CWPBN, int Beams,
                                       double DeploymentDuration, const DataSetFlags& flags);

// Bytes of one ensemble: the CVB model when CEOUTPUT is "CVB", else the PD0 model; never
// below 0.
double _calculate_ensemble_size(const std::string& CEOUTPUT, int CWPBN, int Beams,
                                const DataSetFlags& flags);

// The ensemble of _calculate_ensemble_size split by data set.
EnsembleBreakdown _calculate_ensemble_breakdown(const std::string& CEOUTPUT, int CWPBN, int Beams,
                                                const DataSetFlags& flags);

// CVB ensemble: each data set that is on adds its 4-byte values plus 7 values of overhead;
// a 4-byte checksum and a 32-byte wrapper close every ensemble.
double _calculate_cvb_ensemble_size(int CWPBN, int Beams, const DataSetFlags& flags);

// PD0 ensemble: always the same seven data types, 231 + 5 x bins x beams bytes, whatever
// the flags say.
double _calculate_pd0_ensemble_size(int CWPBN, int Beams, const DataSetFlags& flags);

}  // namespace engine

}  // namespace kelpra
