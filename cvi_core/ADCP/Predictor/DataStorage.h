#pragma once

#include <string>

// A byte count as text with one decimal and a unit: "831.0 bytes", "4.6 KB", "11.3 GB".
// The unit goes up while the amount is at least 1024 of it, up to TB. A negative or
// non-finite count is rejected: the message is written to standard output and the text
// is empty.
std::string bytes_2_human_readable(double count);
