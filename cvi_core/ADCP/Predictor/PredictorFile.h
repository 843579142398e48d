#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ADCP/Predictor/Maths.h"

namespace kelpra {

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

// What the calculators have to say, in the order it arose: one line per problem. The engine
// prints nothing; its callers decide where the lines go.
struct PredictorMessages {
    std::vector<std::string> lines;
    // A figure fell back to its neutral value because the defaults file could not be read,
    // parsed or lacked a key.
    bool defaults_failed = false;

    // Adds "<message> <description>" as a defaults-file failure.
    void defaults_failure(std::string_view message, std::string_view description);
    // Adds a line that is no defaults-file failure.
    void note(std::string line);
};

// The parsed defaults file: read once, then handed to every calculator. Immutable and cheap
// to copy (the parsed document is shared). A file that cannot be read or parsed gives a
// value whose error() says why; every calculator then gives its neutral result.
class PredictorDefaults {
public:
    // Reads and parses `file` (predictor.json in the engine's folder by default).
    static PredictorDefaults read(const std::filesystem::path& file = predictor_json_path());
    // Reads `file` again: where it still holds the text `last` was parsed from, `last` itself
    // (its parsed document shared, not parsed again); otherwise as read(file).
    static PredictorDefaults read(const std::filesystem::path& file, const PredictorDefaults& last);
    // Parses `json` as the content of a defaults file.
    static PredictorDefaults parse(std::string_view json);

    bool ok() const { return error_.empty(); }
    // Why the file could not be read or parsed (the system's or the parser's text); empty
    // when it was.
    const std::string& error() const { return error_; }
    // Whether both hold one parsed document: the same file text, parsed once.
    bool same_document(const PredictorDefaults& other) const { return doc_ && doc_ == other.doc_; }

    struct Document;  // the parsed file; defined where it is parsed

private:
    friend class PredictorFile;
    std::shared_ptr<const Document> doc_;
    std::string error_;
};

// The lookups of one calculator in a parsed defaults file. The lookups record the first
// failure (missing key, wrong kind) and return 0 / false / "" after it, so a calculator can
// bind all its parameters and check ok() once.
class PredictorFile {
public:
    explicit PredictorFile(const PredictorDefaults& defaults) : defaults_(defaults) {}

    // True when the file was read and parsed; otherwise adds "<message> <error>" to
    // `messages` (when given) and returns false.
    bool opened(std::string_view message, PredictorMessages* messages) const;

    // The value of `key`; 0 / false / "" once a lookup has failed.
    double number(Scope scope, std::string_view key);
    int whole(Scope scope, std::string_view key);  // a number with no fraction
    bool flag(Scope scope, std::string_view key);  // true/false, or a number: not 0 is set
    std::string text(Scope scope, std::string_view key);

    // The block whose band holds `freq` (strict comparisons on the FREQ values, highest
    // block first); nullopt when the frequency lies in no band or on a failure.
    std::optional<FreqBlock> select_block(double freq);

    bool ok() const { return error_.empty(); }
    // When a lookup failed: adds "<message> <description>" to `messages` (when given) and
    // returns true.
    bool report_failure(std::string_view message, PredictorMessages* messages) const;

    struct Blocks;  // the frequency blocks of a parsed file, read once

private:
    friend class PredictorDefaults;
    struct Found;
    Found find(Scope scope, std::string_view key);
    void fail(std::string description);
    // Reads the six blocks of the file as select_block would, each block's failure apart.
    Blocks read_blocks();

    const PredictorDefaults& defaults_;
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

// The values that fix the sampling of one ping, named.
struct SamplingInputs {
    double SystemFrequency = 0;        // Hz
    const FreqBlock* block = nullptr;  // constants of the frequency's band; none outside every band
    double CyclesPerElement = 0;       // carrier cycles per code element
    double BeamAngle = 0;              // degrees from the instrument axis
    double SpeedOfSound = 0;           // m/s
    double CWPBB_LagLength = 0;        // water-profile lag length, m
    double CWPBS = 0;                  // bin size, m
};

// Sampling geometry of a ping. No block, or a CyclesPerElement of 0 (which would divide by
// zero), gives an unsampled ping: all 0.
SamplingGeometry sampling_geometry(const SamplingInputs& in);

// Degrees to radians as angle / 180 x pi.
inline double deg_to_rad(double degrees) { return degrees / 180 * std::numbers::pi; }

// Cosine of an angle in degrees; exactly 0 at 90 degrees, where the rounding of pi leaves
// about 6e-17 that would otherwise turn a division into a huge but finite figure.
inline double cos_deg(double degrees) {
    const double c = maths::cos(deg_to_rad(degrees));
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

// Runs a public calculator's body; an exception becomes the message line (a defaults-file
// failure, as the figure falls back) and `neutral`.
template <class Result, class Body>
Result guarded(std::string_view message, Result neutral, PredictorMessages* messages, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        if (messages) messages->defaults_failure(message, e.what());
        return neutral;
    }
}

}  // namespace kelpra
