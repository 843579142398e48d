#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>

#include "ADCP/Plan/SetupValues.h"

class AdcpJson;

// A recommended setup of the subsystem tab's list.
struct RecommendedSetup {
    enum class Recording { untouched, off, on };

    const char* key;      // its member under "Setups" in AdcpCommands.json
    const char* name;     // the plan's value (the list item's data), the line written on load
    bool full;            // all sixteen values, rather than the basic seven
    Recording recording;  // what loading it does to the panel's recording switch
};

// The setups in the order of the list.
extern const std::array<RecommendedSetup, 8> kRecommendedSetups;

// Key under a setup for the nominal frequency of subsystem code `ss_code` ("1200", "600" or
// "300"); null for the codes that have no setups.
const char* setup_frequency_key(const std::string& ss_code);

// Reads `setup` for subsystem `ss_code` from the parsed descriptions file and checks every
// member it needs before anything is used, so a damaged file never half-sets a tab. Writes
// the setup's name and then the frequency ("600kHz") to `out`. Absent for a code without
// setups, and after one line on `out` naming each entry or member that is missing or of the
// wrong JSON type (for example Setups/WM5/600/CWPBN).
std::optional<kelpra::SetupValues> read_recommended_setup(const AdcpJson& json,
                                                          const RecommendedSetup& setup,
                                                          const std::string& ss_code,
                                                          std::ostream& out);
