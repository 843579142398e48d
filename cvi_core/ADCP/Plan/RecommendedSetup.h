#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/SetupValues.h"

namespace kelpra {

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
std::optional<SetupValues> read_recommended_setup(const AdcpJson& json,
                                                  const RecommendedSetup& setup,
                                                  const std::string& ss_code, std::ostream& out);

// What LOAD did: the plan with the setup's values and the setup kept as the tab's choice, or,
// when refused, no plan at all (nothing changed, no undo step). The window and the page show
// `message` as it is.
struct SetupLoad {
    std::optional<Plan> plan;            // absent: nothing was loaded
    std::string edit;                    // the undo step's name, "Load Waves"
    std::string message;                 // what was loaded into which tab, or why nothing was
    std::optional<double> needed_cei_s;  // the ensemble interval the setup's averaging needs,
                                         // when the plan's is shorter
};

// LOAD of the recommended setup named `setup` (a value of the tab's list, "WM1") into tab
// `tab` of `plan`, from the parsed descriptions file `json` (absent: it could not be read).
// The search for the setup's values writes its trace lines to `trace`.
SetupLoad load_recommended_setup(const Plan& plan, std::size_t tab, const std::string& setup,
                                 const std::optional<AdcpJson>& json, std::ostream& trace);

}  // namespace kelpra
