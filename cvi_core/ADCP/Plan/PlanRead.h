#pragma once

#include <optional>
#include <string>

#include "ADCP/Plan/Plan.h"

namespace kelpra {

// The outcome of reading a plan from a plan file or a command file.
struct PlanReadResult {
    std::optional<Plan> plan;  // absent when the file is refused
    std::string error;         // why the file is refused (one line); empty when read
    std::string notice;        // values brought within the widgets' limits, or lines skipped;
                               // empty when nothing needed saying
    bool plan_file = false;    // read as a plan file (not imported as a command file)
};

}  // namespace kelpra
