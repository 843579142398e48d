#include "ADCP/Predictor/PredictorFile.h"

#include <fcntl.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "ADCP/AppDir.h"

std::filesystem::path predictor_json_path() {
    return app_dir() / "cvi_core/ADCP/Predictor/predictor.json";
}

namespace {

constexpr std::array<const char*, 6> kBlockKeys{"1200000", "600000", "300000",
                                                "150000",  "75000",  "38000"};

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

struct PredictorDefaults::Document {
    enum class State { Missing, NotObject, Ok };

    simdjson::dom::parser parser;
    simdjson::dom::element root;
    bool top_is_object = false;
    simdjson::dom::object top;
    State default_state = State::Missing;  // of the "DEFAULT" object
    simdjson::dom::object defaults;
};

PredictorDefaults PredictorDefaults::parse(std::string_view json) {
    PredictorDefaults d;
    auto doc = std::make_shared<Document>();
    const simdjson::padded_string buffer(json);
    const auto parsed = doc->parser.parse(buffer);
    if (parsed.error()) {
        d.error_ = simdjson::error_message(parsed.error());
        return d;
    }
    doc->root = parsed.value_unsafe();
    doc->top_is_object = !doc->root.get_object().get(doc->top);
    if (doc->top_is_object) {
        simdjson::dom::element value;
        if (!doc->top.at_key("DEFAULT").get(value)) {
            doc->default_state = value.get_object().get(doc->defaults) ? Document::State::NotObject
                                                                       : Document::State::Ok;
        }
    }
    d.doc_ = std::move(doc);
    return d;
}

PredictorDefaults PredictorDefaults::read(const std::filesystem::path& file) {
    PredictorDefaults failed;
    // open, fstat, read, close: the whole file in one read where the kernel allows.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failed.error_ = std::strerror(errno);
        return failed;
    }
    struct stat st {};
    std::size_t size = 0;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) size = static_cast<std::size_t>(st.st_size);
    std::string buffer(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed.error_ = std::strerror(errno);
            ::close(fd);
            return failed;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (size == 0) {
        // A directory or an empty file: let read() or the parser say what is wrong.
        char probe;
        if (::read(fd, &probe, 1) < 0) {
            failed.error_ = std::strerror(errno);
            ::close(fd);
            return failed;
        }
    }
    ::close(fd);
    return parse(std::string_view(buffer.data(), got));
}

bool PredictorFile::opened(std::string_view message, PredictorMessages* messages) const {
    if (defaults_.ok()) return true;
    if (messages) messages->defaults_failure(message, defaults_.error());
    return false;
}

void PredictorFile::fail(std::string description) {
    if (error_.empty()) error_ = std::move(description);
}

bool PredictorFile::report_failure(std::string_view message, PredictorMessages* messages) const {
    if (error_.empty()) return false;
    if (messages) messages->defaults_failure(message, error_);
    return true;
}

struct PredictorFile::Found {
    bool found = false;
    simdjson::dom::element value;
};

PredictorFile::Found PredictorFile::find(Scope scope, std::string_view key) {
    if (!error_.empty()) return {};
    const PredictorDefaults::Document* doc = defaults_.doc_.get();
    if (!doc) {
        fail("the file was not read");
        return {};
    }
    if (!doc->top_is_object) {
        fail("the top level of the file is not an object");
        return {};
    }
    simdjson::dom::object where = doc->top;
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
    Found f;
    if (where.at_key(key).get(f.value)) {
        fail("key " + key_path(scope, key) + " not found");
        return {};
    }
    f.found = true;
    return f;
}

double PredictorFile::number(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return 0.0;
    double v = 0.0;
    if (!value.is_number() || value.get_double().get(v)) {
        fail("key " + key_path(scope, key) + " is not a number");
        return 0.0;
    }
    return v;
}

int PredictorFile::whole(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return 0;
    double v = 0.0;
    if (!value.is_number() || value.get_double().get(v) || std::trunc(v) != v ||
        std::abs(v) > 2147483647.0) {
        fail("key " + key_path(scope, key) + " is not a whole number");
        return 0;
    }
    return static_cast<int>(v);
}

bool PredictorFile::flag(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return false;
    bool b = false;
    if (!value.get_bool().get(b)) return b;
    double v = 0.0;
    if (value.is_number() && !value.get_double().get(v)) return v != 0.0;
    fail("key " + key_path(scope, key) + " is not a flag");
    return false;
}

std::string PredictorFile::text(Scope scope, std::string_view key) {
    const auto [found, value] = find(scope, key);
    if (!found) return {};
    std::string_view s;
    if (value.get_string().get(s)) {
        fail("key " + key_path(scope, key) + " is not a text");
        return {};
    }
    return std::string(s);
}

std::optional<FreqBlock> PredictorFile::select_block(double freq) {
    // A number of a frequency block; 0 once a lookup has failed.
    const auto block_number = [this](simdjson::dom::object block, std::string_view block_key,
                                     std::string_view key) {
        if (!error_.empty()) return 0.0;
        const std::string where = "key DEFAULT/" + std::string(block_key) + "/" + std::string(key);
        simdjson::dom::element value;
        if (block.at_key(key).get(value)) {
            fail(where + " not found");
            return 0.0;
        }
        double v = 0.0;
        if (!value.is_number() || value.get_double().get(v)) {
            fail(where + " is not a number");
            return 0.0;
        }
        return v;
    };

    std::array<simdjson::dom::object, kBlockKeys.size()> blocks;
    std::array<double, kBlockKeys.size()> edges{};
    for (std::size_t i = 0; i < kBlockKeys.size(); ++i) {
        const auto [found, value] = find(Scope::Default, kBlockKeys[i]);
        if (!found) return std::nullopt;
        if (value.get_object().get(blocks[i])) {
            fail("key DEFAULT/" + std::string(kBlockKeys[i]) + " is not an object");
            return std::nullopt;
        }
        edges[i] = block_number(blocks[i], kBlockKeys[i], "FREQ");
    }
    if (!ok()) return std::nullopt;

    std::size_t chosen = kBlockKeys.size();
    if (freq > edges[0]) {
        chosen = 0;
    } else {
        for (std::size_t i = 1; i < kBlockKeys.size(); ++i) {
            if (edges[i] < freq && freq < edges[i - 1]) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen == kBlockKeys.size()) return std::nullopt;

    const auto b = blocks[chosen];
    const char* k = kBlockKeys[chosen];
    FreqBlock block;
    block.FREQ = edges[chosen];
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
    if (!ok()) return std::nullopt;
    return block;
}

SamplingGeometry sampling_geometry(double SystemFrequency, const FreqBlock* block,
                                   double CyclesPerElement, double BeamAngle, double SpeedOfSound,
                                   double CWPBB_LagLength, double CWPBS) {
    SamplingGeometry g;
    if (block && CyclesPerElement != 0) {
        g.sumSampling = block->SAMPLING * block->CPE / CyclesPerElement;
    }
    g.sampleRate = SystemFrequency * g.sumSampling;
    if (g.sampleRate != 0) {
        g.metersPerSample = cos_deg(BeamAngle) * SpeedOfSound / 2 / g.sampleRate;
    }
    if (g.metersPerSample != 0) {
        g.lagSamples = 2 * std::trunc((std::trunc(CWPBB_LagLength / g.metersPerSample) + 1) / 2);
        g.binSamples = std::trunc(CWPBS / g.metersPerSample);
    }
    if (g.lagSamples != 0) {
        g.codeRepeats = std::max(std::trunc(g.binSamples / g.lagSamples) + 1, 2.0);
    }
    return g;
}
