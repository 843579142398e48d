#include "ADCP/Plan/DeploymentDates.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace kelpra {

namespace {

// Seconds since the epoch of a local time text; absent when malformed or not a real date.
std::optional<std::time_t> parse(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char tail = 0;
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) {
        return std::nullopt;
    }
    if (h < 0 || h > 23 || mi < 0 || mi > 59) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_isdst = -1;  // the zone's rules decide
    std::tm asked = tm;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime normalises 31 February into March: such a text is no date.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday) {
        return std::nullopt;
    }
    return t;
}

}  // namespace

bool is_local_time(const std::string& text) { return parse(text).has_value(); }

std::optional<std::string> local_time_after(const std::string& start, double days) {
    const auto t0 = parse(start);
    if (!t0 || !std::isfinite(days) || days < 0 || days > 3.7e6) return std::nullopt;
    // To the nearest minute, the finest the text shows.
    const std::time_t t = *t0 + static_cast<std::time_t>(std::llround(days * 1440)) * 60;
    std::tm tm{};
    if (!localtime_r(&t, &tm) || tm.tm_year + 1900 > 9999) return std::nullopt;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min);
    return std::string(buf);
}

}  // namespace kelpra
