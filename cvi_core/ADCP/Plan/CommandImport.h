#pragma once

#include <string_view>

#include "ADCP/Plan/PlanRead.h"

namespace kelpra {

// Reads a command file in the form Kelpra writes it into a plan.
//
// The first CEPO line gives the tabs (one per code, with the default set-up of its code); the
// deployment-wide lines (CEOUTPUT, CEI, CWS, CWSS, CERECORD) set the panel and each
// "NAME[i] value" line (i in hexadecimal) sets tab i. CDEFAULT, CSAVE, START and empty lines
// are taken without effect. Settings that a command file does not hold keep their defaults.
// Each line's values are set through set_settings: a CBI line in any tab puts every tab on
// burst pinging, as the window keeps one pinging mode; the burst IDs are the file's.
//
// Unknown commands and lines for no subsystem of the file, with a malformed value or with a
// value outside its box's range are skipped and listed by line number, each with its reason
// in plain words, in the notice; a value within the range
// but with more decimals than its box shows is rounded as the box rounds it. A text without
// CEPO, or whose CEPO names an unknown subsystem code, gives an error and no plan. Command
// names, subsystem codes and tab indices are read in either case.
PlanReadResult import_command_file(std::string_view text);

}  // namespace kelpra
