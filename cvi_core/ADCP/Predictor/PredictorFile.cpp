/*
 * Loads the predictor's JSON defaults and answers typed lookups in them. PredictorDefaults turns
 * the bytes of a file into a Document that its copies share, and parse() fills in the frequency
 * blocks before handing it out. Each PredictorFile refers to such a PredictorDefaults, which must
 * outlive it, and keeps an error text of its own. The first failed lookup sets that text and later
 * lookups then return neutral values, so a caller can bind many values and ask once at the end.
 * select_block() works from the blocks read at parse time, and sampling_geometry() is plain
 * arithmetic on its inputs.
 */
#include "ADCP/Predictor/PredictorFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "ADCP/AppDir.h"
#include "ADCP/JsonProblem.h"

namespace kelpra {

std::filesystem::path predictor_json_path() {
    return app_dir() / "cvi_core/ADCP/Predictor/predictor.json";
}

namespace {

// The order must follow descending FREQ values, because select_block() takes the entry before a
// block as the upper edge of its band. The edges themselves come from FREQ in the file, not from
// these names.
constexpr std::array<const char*, 6> kBlockKeys{"1200000", "600000", "300000",
                                                "150000",  "75000",  "38000"};

// Names a key for error texts: CWPBS becomes DEFAULT/CWPBS in the Default scope and stays CWPBS at
// the top.
std::string key_path(Scope scope, std::string_view key) {
    std::string path = scope == Scope::Default ? "DEFAULT/" : "";
    return path.append(key);
}

}  // namespace

void PredictorMessages::defaults_failure(std::string_view message, std::string_view description) {
    lines.push_back(std::string(message) + ' ' + std::string(description));
    defaults_failed = true;
}

void PredictorMessages::note(std::string line) { lines.push_back(std::move(line)); }

using Json = nlohmann::json;

// The six frequency blocks as select_block reads them: the calculators select a block many
// times per recalculation, and the document they read it from never changes.
struct PredictorFile::Blocks {
    std::string scan_error;  // the first failure reading the blocks' FREQ values; empty if none
    std::array<double, kBlockKeys.size()> edges{};  // FREQ of each block, highest first
    std::array<FreqBlock, kBlockKeys.size()> blocks{};
    std::array<std::string, kBlockKeys.size()> block_error;  // reading that block's constants
};

struct PredictorDefaults::Document {
    // Missing and NotObject are kept apart so that find() can give a different reason for each.
    enum class State { Missing, NotObject, Ok };

    // PredictorDefaults::read() compares newly read bytes with this to decide whether the document
    // can be reused.
    std::string text;  // as read
    // The pointers below lead into this tree, so it must stay unchanged and in place once they are
    // set.
    Json root;
    const Json* top = nullptr;             // the top-level object; null when it is not one
    State default_state = State::Missing;  // of the "DEFAULT" object
    const Json* defaults = nullptr;
    PredictorFile::Blocks blocks;  // read once the rest is set
};

namespace {

// The member `key` of the object `object`; null when it has none.
const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A number the calculators can use: a JSON number that is finite (a literal too large for a
// double reads as infinity).
std::optional<double> finite_number(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// Malformed JSON gives a value with an error text and no document. Well-formed JSON of the wrong
// shape, such as an array at the top, still counts as parsed; the lookups report it later.
PredictorDefaults PredictorDefaults::parse(std::string_view json) {
    PredictorDefaults d;
    auto doc = std::make_shared<Document>();
    try {
        doc->root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {  // malformed, or a number too large for a double
        d.error_ = capitalised_problem(e.what());
        return d;
    }
    doc->text = std::string(json);
    if (doc->root.is_object()) {
        doc->top = &doc->root;
        if (const Json* value = member(doc->root, "DEFAULT")) {
            doc->default_state =
                value->is_object() ? Document::State::Ok : Document::State::NotObject;
            if (value->is_object()) doc->defaults = value;
        }
    }
    // The document is attached before the blocks are read, because read_blocks() reaches it
    // through d in find(). It can still be written here through doc, while d holds it as const.
    d.doc_ = doc;
    doc->blocks = PredictorFile(d).read_blocks();
    return d;
}

namespace {

// The bytes of `file` (open, fstat, read, close: the whole file in one read where the kernel
// allows); false with the system's text in `error` when it cannot be read.
bool read_bytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    std::size_t size = 0;
    // When fstat fails or reports no size, size stays 0 and the one-byte probe below decides
    // between an error and empty content.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) size = static_cast<std::size_t>(st.st_size);
    bytes.assign(size, '\0');
    std::size_t got = 0;
    // One read() may deliver less than was asked for, so the loop continues from got until size is
    // reached.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        // A signal interrupted the call before it delivered data; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The text is taken before close(), which may change errno.
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (size == 0) {
        // A directory or an empty file: let read() or the parser say what is wrong.
        char probe;
        if (::read(fd, &probe, 1) < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    // A file that ended before the size from fstat leaves zero padding behind got; this cuts it
    // off so that the parser does not see it.
    bytes.resize(got);
    return true;
}

}  // namespace

PredictorDefaults PredictorDefaults::read(const std::filesystem::path& file) {
    return read(file, PredictorDefaults());
}

PredictorDefaults PredictorDefaults::read(const std::filesystem::path& file,
                                          const PredictorDefaults& last) {
    PredictorDefaults failed;
    std::string bytes;
    if (!read_bytes(file, bytes, failed.error_)) return failed;
    // A last that failed to parse has no document, so its bytes are parsed again even if the file
    // is unchanged.
    if (last.doc_ && last.doc_->text == bytes) return last;
    return parse(bytes);
}

// Covers reading and parsing only; missing keys and wrong kinds come out through report_failure().
bool PredictorFile::opened(std::string_view message, PredictorMessages* messages) const {
    if (defaults_.ok()) return true;
    if (messages) messages->defaults_failure(message, defaults_.error());
    return false;
}

void PredictorFile::fail(std::string description) {
    // The first failure is kept, since it is the one that made the later lookups return neutral
    // values.
    if (error_.empty()) error_ = std::move(description);
}

bool PredictorFile::report_failure(std::string_view message, PredictorMessages* messages) const {
    if (error_.empty()) return false;
    if (messages) messages->defaults_failure(message, error_);
    return true;
}

// Result of find(). The default-constructed value means failure, so value may be followed only
// when found is true.
struct PredictorFile::Found {
    bool found = false;
    const Json* value = nullptr;
};

// The common path of the typed lookups: it picks the object for the scope, then the key in it, and
// records the reason when either is absent. Checking the kind of the value is left to the caller.
// The pointer leads into the shared document and is valid only while that lives.
PredictorFile::Found PredictorFile::find(Scope scope, std::string_view key) {
    if (!error_.empty()) return {};
    const PredictorDefaults::Document* doc = defaults_.doc_.get();
    if (!doc) {
        fail("the file was not read");
        return {};
    }
    if (!doc->top) {
        fail("the top level of the file is not an object");
        return {};
    }
    const Json* where = doc->top;
    if (scope == Scope::Default) {
        using State = PredictorDefaults::Document::State;
        if (doc->default_state == State::Missing) {
            fail("key DEFAULT not found");
            return {};
        }
        if (doc->default_state == State::NotObject) {
            fail("key DEFAULT is not an object");
            return {};
        }
        where = doc->defaults;
    }
    const Json* value = member(*where, key);
    if (!value) {
        fail("key " + key_path(scope, key) + " not found");
        return {};
    }
    return {true, value};
}

double PredictorFile::number(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return 0.0;
    const auto v = finite_number(*value);
    if (!v) {
        fail("key " + key_path(scope, key) + " is not a number");
        return 0.0;
    }
    return *v;
}

int PredictorFile::whole(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return 0;
    const auto v = finite_number(*value);
    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined. 3.0 passes as 3, 2.5 is refused, and so is -2147483648, because the limit is
    // symmetric.
    if (!v || std::trunc(*v) != *v || std::abs(*v) > 2147483647.0) {
        fail("key " + key_path(scope, key) + " is not a whole number");
        return 0;
    }
    return static_cast<int>(*v);
}

bool PredictorFile::flag(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return false;
    if (value->is_boolean()) return value->get<bool>();
    // 0 is false and other finite numbers, such as 1 or 0.5, are true; a text is refused.
    if (const auto v = finite_number(*value)) return *v != 0.0;
    fail("key " + key_path(scope, key) + " is not a flag");
    return false;
}

std::string PredictorFile::text(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return {};
    if (!value->is_string()) {
        fail("key " + key_path(scope, key) + " is not a text");
        return {};
    }
    return value->get<std::string>();
}

// Works in two passes: the first collects each block and its FREQ, the second the remaining
// constants. A failure in the first spoils the whole table, as a band needs its neighbour's edge;
// a failure in the second spoils one block. It uses error_ as scratch and leaves it empty after a
// complete second pass.
PredictorFile::Blocks PredictorFile::read_blocks() {
    Blocks out;
    // A number of a frequency block; 0 once a lookup has failed.
    const auto block_number = [this](const Json* block, std::string_view block_key,
                                     std::string_view key) {
        if (!error_.empty()) return 0.0;
        const Json* value = member(*block, key);
        const auto v = value ? finite_number(*value) : std::nullopt;
        if (!v) {
            fail("key DEFAULT/" + std::string(block_key) + "/" + std::string(key) +
                 (value ? " is not a number" : " not found"));
            return 0.0;
        }
        return *v;
    };

    std::array<const Json*, kBlockKeys.size()> blocks{};
    for (std::size_t i = 0; i < kBlockKeys.size() && error_.empty(); ++i) {
        const auto [found, value] = find(Scope::Default, kBlockKeys[i]);
        if (!found) break;
        if (!value->is_object()) {
            fail("key DEFAULT/" + std::string(kBlockKeys[i]) + " is not an object");
            break;
        }
        blocks[i] = value;
        out.edges[i] = block_number(blocks[i], kBlockKeys[i], "FREQ");
    }
    out.scan_error = error_;
    // Beyond this point each entry of blocks is non-null, which block_number relies on when it
    // follows the pointer.
    if (!out.scan_error.empty()) return out;

    // Each block's constants, failing alone: only the block a frequency selects is read.
    for (std::size_t i = 0; i < kBlockKeys.size(); ++i) {
        // Starts each block with a clean state; otherwise one block's failure would make
        // block_number return 0 for the blocks after it.
        error_.clear();
        const Json* b = blocks[i];
        const char* k = kBlockKeys[i];
        FreqBlock& block = out.blocks[i];
        block.FREQ = out.edges[i];
        block.SAMPLING = block_number(b, k, "SAMPLING");
        block.CPE = block_number(b, k, "CPE");
        block.BIN = block_number(b, k, "BIN");
        block.RANGE = block_number(b, k, "RANGE");
        block.ABSORPTION_SCALE = block_number(b, k, "ABSORPTION_SCALE");
        block.BEAM_ANGLE = block_number(b, k, "BEAM_ANGLE");
        block.DIAM = block_number(b, k, "DIAM");
        block.XMIT_W = block_number(b, k, "XMIT_W");
        block.XMIT_V = block_number(b, k, "XMIT_V");
        block.UF = block_number(b, k, "UF");
        out.block_error[i] = error_;
    }
    error_.clear();
    return out;
}

// An empty result has two meanings: with ok() still true the frequency lies in no band, otherwise
// a lookup failed. Callers tell them apart with ok() or report_failure().
std::optional<FreqBlock> PredictorFile::select_block(double freq) {
    if (!error_.empty()) return std::nullopt;
    const PredictorDefaults::Document* doc = defaults_.doc_.get();
    if (!doc || !doc->top) {
        find(Scope::Default, kBlockKeys[0]);  // says why the file holds no blocks
        return std::nullopt;
    }
    const Blocks& t = doc->blocks;
    if (!t.scan_error.empty()) {
        // Copies the failure stored at parse time into this object, so that it is reported like a
        // failed lookup of its own.
        fail(t.scan_error);
        return std::nullopt;
    }

    std::size_t chosen = kBlockKeys.size();
    // The first block has no upper limit.
    if (freq > t.edges[0]) {
        chosen = 0;
    } else {
        for (std::size_t i = 1; i < kBlockKeys.size(); ++i) {
            // Both comparisons are strict, so a frequency equal to an edge gets no block. With
            // edges 1000 and 500, 700 selects the second block, while 500 selects neither it nor
            // the next.
            if (t.edges[i] < freq && freq < t.edges[i - 1]) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen == kBlockKeys.size()) return std::nullopt;
    // Only the chosen block's failure counts; a faulty block elsewhere in the file does not
    // disturb this frequency.
    if (!t.block_error[chosen].empty()) {
        fail(t.block_error[chosen]);
        return std::nullopt;
    }
    return t.blocks[chosen];
}

// Each step runs only if the figure it divides by is not 0, so a 0 early in the chain leaves the
// later figures at 0 as well.
SamplingGeometry sampling_geometry(const SamplingInputs& in) {
    SamplingGeometry g;
    if (in.block && in.CyclesPerElement != 0) {
        // Scales the reference sampling to the actual element length: SAMPLING 4 at CPE 16 with 8
        // cycles per element gives 4 * 16 / 8 = 8.
        g.sumSampling = in.block->SAMPLING * in.block->CPE / in.CyclesPerElement;
    }
    g.sampleRate = in.SystemFrequency * g.sumSampling;
    if (g.sampleRate != 0) {
        // Halved because sound travels out and back. At 0 degrees, 1500 m/s and 75000 samples per
        // second, one sample covers 1500 / 2 / 75000 = 0.01 m.
        g.metersPerSample = cos_deg(in.BeamAngle) * in.SpeedOfSound / 2 / g.sampleRate;
    }
    if (g.metersPerSample != 0) {
        // Cuts to whole samples, then raises an odd count to the next even one: 7.5 becomes 7,
        // then 8, while 6.5 becomes 6. A lag shorter than one sample gives 0, and codeRepeats then
        // stays 0.
        g.lagSamples = 2 * std::trunc((std::trunc(in.CWPBB_LagLength / g.metersPerSample) + 1) / 2);
        g.binSamples = std::trunc(in.CWPBS / g.metersPerSample);
    }
    if (g.lagSamples != 0) {
        // Lags that fit whole into the bin, plus one, but at least 2: 20 bin samples with a lag of
        // 8 give 2 + 1 = 3, and 5 bin samples give 2.
        g.codeRepeats = std::max(std::trunc(g.binSamples / g.lagSamples) + 1, 2.0);
    }
    return g;
}

}  // namespace kelpra
