// Fuzzes the command descriptions file AdcpCommands.json: the reader, the tooltips of every
// described command and every recommended setup for every subsystem code.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ADCP/AdcpCommands.h"
#include "ADCP/AdcpJson.h"
#include "ADCP/Plan/RecommendedSetup.h"
#include "FuzzCheck.h"

using namespace kelpra;

namespace {

// Names are looked up one by one, so a description missing from the input skips only its own
// check.
constexpr const char* kDescribed[] = {
    "CEI",   "CWS",   "CWT",  "CTD",    "CEOUTPUT", "CWSS",  "CERECORD", "CWPON", "CWPBL", "CWPBS",
    "CWPBN", "CWPBB", "CWPP", "CWPTBP", "CBTON",    "CBTBB", "CBTTBP",   "CWPRT", "CBI",   "CED"};

// These are the same eleven codes as in the subsystem table; a code added there needs adding here
// to be covered.
constexpr const char* kCodes[] = {"2", "3", "4", "6", "7", "8", "A", "B", "C", "D", "E"};

void check_setup(const SetupValues& v) {
    require_finite(v.cwpbl, "CWPBL");
    require_finite(v.cwpbs, "CWPBS");
    require_finite(v.lag, "CWPBB_Lag");
    require_finite(v.cwptbp, "CWPTBP");
    require_finite(v.cbttbp, "CBTTBP");
    require_finite(v.burst_interval, "CBI_BusrtInterval");
    require_finite(v.range_fraction, "CWPRT_Pressure");
    // The mode is used as a row index, so only 0, 1 and 2 are accepted.
    require(v.cwprt_mode >= 0 && v.cwprt_mode <= 2, "CWPRT_Mode is a row of the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The length is passed along because the input has no closing zero and may contain zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto json = AdcpJson::from_text(text, error);
    // Refusing an input is a valid outcome, not a failure.
    if (!json) return 0;

    // Messages are collected here and dropped.
    std::ostringstream out;
    for (const char* name : kDescribed) {
        if (const auto tip = json->tooltip(name, out)) {
            // The description is dereferenced only after a tooltip was found for the same name.
            require(get_tooltip(*json->desc(name)) == *tip, "a tooltip joins its lines");
        }
    }
    for (const RecommendedSetup& setup : kRecommendedSetups) {
        for (const char* code : kCodes) {
            if (const auto v = read_recommended_setup(*json, setup, code, out)) check_setup(*v);
        }
    }
    return 0;
}
