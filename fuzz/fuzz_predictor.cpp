// Fuzzes the defaults file predictor.json through the public calculators: each input is
// written to a file of its own and every calculator reads it, once with all parameters
// from the file and once with a tab's inputs.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "FuzzCheck.h"

using namespace kelpra;

namespace {

std::filesystem::path file_path() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("kelpra-fuzz-predictor-" + std::to_string(::getpid()) + ".json");
    return path;
}

void remove_file() {
    std::error_code ec;
    std::filesystem::remove(file_path(), ec);
}

bool write_file(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(file_path().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// What a tab of the window passes: every figure is given, so only the frequency blocks and
// the keys the calculators look up come from the file. The tab's frequency is one of the
// subsystem frequencies, chosen by the input so that every block is tried.
PredictionParams tab_inputs(std::size_t input_size) {
    constexpr double kFrequencies[] = {1152000.0, 576000.0, 288000.0, 192000.0, 144000.0};
    PredictionParams p;
    p.DeploymentDuration = 30.0;
    p.Beams = 4;
    p.BeamAngle = 20.0;
    p.CEI = 1.0;
    p.SystemFrequency = kFrequencies[input_size % std::size(kFrequencies)];
    p.CWPON = true;
    p.CWPBL = 0.5;
    p.CWPBS = 1.0;
    p.CWPBN = 30;
    p.CWPBB = 1;
    p.CWPBB_LagLength = 0.5;
    p.CWPP = 1;
    p.CWPTBP = 0.1;
    p.CBTON = true;
    p.CBTBB = 1;
    p.BeamDiameter = 0.075;
    p.Salinity = 35.0;
    p.Temperature = 10.0;
    p.SpeedOfSound = 1490.0;
    p.CBI = true;
    p.CBI_BurstInterval = 3600.0;
    p.CBI_NumEns = 1024;
    p.BatteryCapacity = 440.0;
    p.CEOUTPUT = "CVB";
    return p;
}

// Every figure must be finite. With the tab's inputs the data figures depend on no value of
// the file, so they must also not be negative; a file may well hold a negative duration
// or power of its own, which the window never uses.
void run_calculators(PredictionParams p, const std::filesystem::path& file, bool tab) {
    const double power = calculate_power(p, file);
    require_finite(power, "calculate_power");
    const double burst_power = calculate_burst_power(p, file);
    require_finite(burst_power, "calculate_burst_power");
    p.PowerUsage = power;
    require_finite(calculate_number_batteries(p, file), "calculate_number_batteries");

    const PredictedRange range = calculate_predicted_range(p, file);
    require_finite(range.bottom_track_m, "bottom-track range");
    require_finite(range.water_profile_m, "water-profile range");
    require_finite(range.first_bin_m, "first-bin position");
    require_finite(range.configured_m, "configured range");

    require_finite(calculate_max_velocity(p, file), "calculate_max_velocity");
    require_finite(calculate_std(p, file), "calculate_std");

    const double data = calculate_storage_amount(p, file);
    require_finite(data, "calculate_storage_amount");
    require(!tab || data >= 0.0, "calculate_storage_amount is not negative");
    const double burst_data = calculate_burst_storage_amount(p, file);
    require_finite(burst_data, "calculate_burst_storage_amount");
    require(!tab || burst_data >= 0.0, "calculate_burst_storage_amount is not negative");
    const double ensemble = calculate_ensemble_size(p, file);
    require_finite(ensemble, "calculate_ensemble_size");
    require(!tab || ensemble >= 0.0, "calculate_ensemble_size is not negative");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quiet_standard_output();
    // The path is made before the exit handler is registered, so it outlives the handler.
    file_path();
    std::atexit(remove_file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!write_file(data, size)) return 0;
    run_calculators({}, file_path(), false);
    run_calculators(tab_inputs(size), file_path(), true);
    return 0;
}
