#include "ADCP/Plan/DeploymentDates.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ctime>
#endif

namespace kelpra {

namespace {

// All arithmetic on moments runs in 64-bit seconds since 1970-01-01 00:00 UTC on the
// proleptic Gregorian calendar; only the zone's offset is asked of the platform, whose own
// time type may be 32 bits wide (the WebAssembly build's C library is).
using Seconds = std::int64_t;
constexpr Seconds kDay = 86400;

struct Civil {
    std::int64_t year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
};

// Days since 1970-01-01 of a date; years counted in eras of 400 years (146097 days), each
// year starting on 1 March so that the leap day is the last of its year.
constexpr std::int64_t days_from_civil(Civil c) {
    const std::int64_t y = c.year - (c.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;                                 // 0-399
    const std::int64_t month_from_march = (c.month + 9) % 12;                       // March 0
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + c.day - 1;  // 0-365
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// The date `days` after 1970-01-01: the inverse of days_from_civil.
constexpr Civil civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t day_of_era = z - era * 146097;  // 0-146096
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const int month =
        static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(days_from_civil({1970, 1, 1}) == 0);
static_assert(days_from_civil({2038, 1, 19}) == 24855);
static_assert(civil_from_days(2932896).year == 9999);

// A wall-clock reading as seconds on the same scale as a moment (as if the zone were UTC).
struct Wall {
    Civil date;
    int hour = 0;
    int minute = 0;
    int second = 0;

    Seconds seconds() const {
        return days_from_civil(date) * kDay + hour * 3600 + minute * 60 + second;
    }
};

Wall wall_of(Seconds s) {
    const std::int64_t days = (s >= 0 ? s : s - (kDay - 1)) / kDay;
    const Seconds in_day = s - days * kDay;
    return {civil_from_days(days), static_cast<int>(in_day / 3600),
            static_cast<int>(in_day / 60 % 60), static_cast<int>(in_day % 60)};
}

#if defined(__EMSCRIPTEN__)
// The browser's zone, as JavaScript's Date knows it for years far beyond 2038.
EM_JS(double, zone_offset_minutes, (double ms), { return -new Date(ms).getTimezoneOffset(); });

Seconds zone_offset(Seconds utc) {
    return std::llround(zone_offset_minutes(static_cast<double>(utc) * 1000) * 60);
}
#else
static_assert(sizeof(std::time_t) >= 8, "the zone's offset is asked for moments past 2038");

// Seconds the local clock is ahead of UTC at the moment `utc` (the TZ environment's zone).
Seconds zone_offset(Seconds utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    const Wall local{{tm.tm_year + std::int64_t{1900}, tm.tm_mon + 1, tm.tm_mday},
                     tm.tm_hour,
                     tm.tm_min,
                     tm.tm_sec};
    return local.seconds() - utc;
}
#endif

// The moment at which the local clock reads `wall`. A reading the clock skips (the hour
// lost to summer time) counts with the offset before the change, a reading it shows twice
// (the hour gained back) the first time, as the C library's mktime takes them.
Seconds moment_of(Seconds wall) {
    const Seconds before = zone_offset(wall - kDay);
    const Seconds after = zone_offset(wall + kDay);
    const Seconds earlier = wall - before;
    // The offset before the change holds where the clock, read with it, has not moved on.
    if (zone_offset(earlier) == before) return earlier;
    const Seconds later = wall - after;
    if (zone_offset(later) == after) return later;
    return earlier;  // skipped: the reading as the clock before the change would show it
}

int two_digits(const std::string& text, std::size_t at) {
    const auto digit = [&](std::size_t i) {
        const char c = text[i];
        return c >= '0' && c <= '9' ? c - '0' : -100;
    };
    return digit(at) * 10 + digit(at + 1);
}

// The wall-clock reading of a local time text; absent when malformed or not a real date.
std::optional<Wall> parse(const std::string& text) {
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':') {
        return std::nullopt;
    }
    const int century = two_digits(text, 0);
    const int year = two_digits(text, 2);
    const Wall w{{century * 100 + year, two_digits(text, 5), two_digits(text, 8)},
                 two_digits(text, 11),
                 two_digits(text, 14),
                 0};
    if (century < 0 || year < 0 || w.hour < 0 || w.hour > 23 || w.minute < 0 || w.minute > 59 ||
        w.date.month < 1 || w.date.month > 12 || w.date.day < 1) {
        return std::nullopt;
    }
    // 31 February would be 3 March: such a text is no date.
    const Civil back = civil_from_days(days_from_civil(w.date));
    if (back.month != w.date.month || back.day != w.date.day) return std::nullopt;
    return w;
}

}  // namespace

bool is_local_time(const std::string& text) { return parse(text).has_value(); }

std::optional<std::string> local_time_after(const std::string& start, double days) {
    const auto wall = parse(start);
    if (!wall || !std::isfinite(days) || days < 0 || days > 3.7e6) return std::nullopt;
    // To the nearest minute, the finest the text shows.
    const Seconds t = moment_of(wall->seconds()) + std::llround(days * 1440) * 60;
    const Wall w = wall_of(t + zone_offset(t));
    if (w.date.year > 9999) return std::nullopt;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d",
                  static_cast<long long>(w.date.year), w.date.month, w.date.day, w.hour, w.minute);
    return std::string(buf);
}

}  // namespace kelpra
