#pragma once

#include <simdjson.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

// Reading of predictor.json and the derivations that the calculators share.

// predictor.json in the engine's folder below the application folder.
std::filesystem::path predictor_json_path();

// Instrument constants of one frequency block ("1200000" ... "38000").
struct FreqBlock {
    double FREQ = 0;              // lower band edge, Hz (exclusive)
    double SAMPLING = 0;          // samples per carrier cycle at CPE cycles per element
    double CPE = 0;               // reference cycles per element
    double BIN = 0;               // reference bin size, m; also metres of range per dB
    double RANGE = 0;             // reference profiling range, m
    double ABSORPTION_SCALE = 0;  // reference absorption, dB/m
    double BEAM_ANGLE = 0;        // reference beam angle, degrees
    double DIAM = 0;              // reference transducer diameter, m
    double XMIT_W = 0;            // transmit power per beam, W
    double XMIT_V = 0;            // transmit voltage, V
    double UF = 0;                // transmit stage capacitance, microfarads
};

// Where a default lives: at the top of the file or inside its "DEFAULT" object.
enum class Scope { Top, Default };

// One read of predictor.json. open() reads and parses the whole file; the lookups then
// record the first failure (missing key, wrong kind) and return 0 / false / "" after it,
// so a calculator can bind all its parameters and check ok() once.
class PredictorFile {
public:
    // Reads and parses `file`. On failure writes "<message> <description>" to standard
    // output and returns false.
    bool open(const std::filesystem::path& file, std::string_view message);

    // The value of `key`; 0 / false / "" once a lookup has failed.
    double number(Scope scope, std::string_view key);
    int whole(Scope scope, std::string_view key);  // a number with no fraction
    bool flag(Scope scope, std::string_view key);  // true/false, or a number: not 0 is set
    std::string text(Scope scope, std::string_view key);

    // The block whose band holds `freq` (strict comparisons on the FREQ values, highest
    // block first); nullopt when the frequency lies in no band or on a failure.
    std::optional<FreqBlock> select_block(double freq);

    bool ok() const { return error_.empty(); }
    // When a lookup failed: writes "<message> <description>" and returns true.
    bool report_failure(std::string_view message) const;

private:
    simdjson::dom::element find(Scope scope, std::string_view key, bool& found);
    double block_number(simdjson::dom::object block, std::string_view block_key,
                        std::string_view key);
    void fail(std::string description);

    simdjson::dom::parser parser_;
    simdjson::dom::element root_;
    simdjson::dom::object top_;
    simdjson::dom::object default_;
    bool top_ready_ = false;
    bool default_ready_ = false;
    std::string error_;
};

// Sampling geometry of one ping. All 0 when no block is selected.
struct SamplingGeometry {
    double sumSampling = 0;      // samples per carrier cycle
    double sampleRate = 0;       // samples per second
    double metersPerSample = 0;  // m along the instrument axis
    double lagSamples = 0;       // whole, even
    double binSamples = 0;       // whole
    double codeRepeats = 0;      // whole, 0 or at least 2
};

// Sampling geometry of a ping at SystemFrequency (Hz) with the constants of `block`, the beam
// angle in degrees and the lengths in m. No block, or a CyclesPerElement of 0 (which would
// divide by zero), gives an unsampled ping: all 0.
SamplingGeometry sampling_geometry(double SystemFrequency, const FreqBlock* block,
                                   double CyclesPerElement, double BeamAngle, double SpeedOfSound,
                                   double CWPBB_LagLength, double CWPBS);

// Degrees to radians as angle / 180 x pi.
inline double deg_to_rad(double degrees) { return degrees / 180 * std::numbers::pi; }

// Cosine of an angle in degrees; exactly 0 at 90 degrees, where the rounding of pi leaves
// about 6e-17 that would otherwise turn a division into a huge but finite figure.
inline double cos_deg(double degrees) {
    const double c = std::cos(deg_to_rad(degrees));
    return std::abs(c) < 1e-12 ? 0.0 : c;
}

// Nearest whole number, halves to the even neighbour.
inline double nearest_even(double v) { return std::nearbyint(v); }

// A figure that a formula left undefined (NaN or infinite) is reported as 0.
inline double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

// A reach, energy, count or amount cannot be below zero: where the model's terms (absorption
// of hot, salty water at a low speed of sound, a long pulse's transmit loss) outweigh its
// reference figure, the result is 0, as is an undefined one.
inline double non_negative(double v) { return v > 0 && std::isfinite(v) ? v : 0.0; }

// Runs a public calculator's body; an exception becomes the message line and `neutral`.
template <class Result, class Body>
Result guarded(std::string_view message, Result neutral, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::cout << message << ' ' << e.what() << std::endl;
        return neutral;
    }
}
