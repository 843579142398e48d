#pragma once

#include <optional>
#include <string>

namespace kelpra {

// Local dates and times of a deployment, as plan files keep them: "2026-12-15T08:00"
// (ISO 8601, local time, minutes). The zone is the computer's (the TZ environment).

// The moment `days` after the local time `start` (elapsed time: 1.5 days is 36 hours, so
// across a change to or from daylight-saving time the clock reading moves by an hour), as
// "2026-12-15 08:00" in local time. Absent when `start` is not such a text, `days` is
// negative or not finite, or the moment lies beyond the year 9999.
std::optional<std::string> local_time_after(const std::string& start, double days);

// True when `text` is a local time of the form "2026-12-15T08:00" that exists.
bool is_local_time(const std::string& text);

}  // namespace kelpra
