#pragma once

#include <string>

namespace kelpra {

// Every subsystem frequency is derived from this base frequency, in hertz.
inline constexpr int BASE_FREQ = 1152000;

// Transmit frequency of a subsystem code, in hertz. Unknown codes give BASE_FREQ.
// Codes are case-sensitive single characters ("2", "3", ... "E").
double ss_frequency(const std::string& code);

// Display label of a subsystem code, e.g. "600 kHz vertical beam". Unknown codes give
// "1200 kHz".
std::string ss_label(const std::string& code);

// Caption of a subsystem tab, e.g. "[3] - 600 kHz".
std::string ss_tab_label(const std::string& code);

}  // namespace kelpra
