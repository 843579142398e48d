// Fuzzes the plan file reader: any text either gives a plan the window can show, which its
// own plan file gives back unchanged, or a refusal with a reason.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ADCP/Plan/PlanFile.h"
#include "PlanCheck.h"

using namespace kelpra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_plan(read_plan(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
