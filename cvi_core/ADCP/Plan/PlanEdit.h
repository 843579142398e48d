#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ADCP/Plan/Plan.h"

namespace kelpra {

// One way to change a plan's setting: the value is checked and kept within the setting's
// limits as the plan reader checks a file, then the rules a change triggers are applied
// (every tab on the same pinging mode, range tracking's last bin, the burst IDs renumbered
// where the setting takes part in the predictions, the rules every plan keeps).

struct PlanEdit {
    std::optional<Plan> plan;  // the plan after the change; absent when the value is refused
    std::string error;         // why the value is refused, naming the setting
    std::string notice;        // the value was brought within the setting's limits
};

// Sets the setting `key` of the catalogue (of tab `tab`, or of the panel when absent) to the
// value written as JSON in `value` ("12.5", "true", "\"PD0\""; "null" clears a position or
// the deployment start).
PlanEdit set_setting(const Plan& plan, std::optional<std::size_t> tab, std::string_view key,
                     std::string_view value);

}  // namespace kelpra
