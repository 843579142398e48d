#pragma once

#include <string>

#include "ADCP/Report/Report.h"

namespace kelpra {

// The report's texts as JSON, for a writer other than the PDF one (the browser page's print):
// every field of Report in its order, rows as [name, value] pairs, the tone as "plain",
// "caution" or "warning". The drawings (the water column, the trade-off) are left out: a
// writer draws them from the plan's own geometry.
std::string report_json(const Report& report);

}  // namespace kelpra
