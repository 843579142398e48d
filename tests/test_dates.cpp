/*
 * Checks the calendar arithmetic that takes a start written as local time and a number of elapsed
 * days and gives the local time then reached, or nothing. Two tests run tables of starts and days
 * in a zone spelled out by its rules. The last one walks real zones and compares the results with
 * those of mktime and localtime_r. The zone reaches the code through the TZ variable, which
 * belongs to the whole process, so an InZone object has to be alive while dates are worked out,
 * and two zones cannot be in force side by side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "ADCP/Plan/DeploymentDates.h"

using namespace kelpra;

namespace {

// The TZ environment set to a zone for the life of the object.
class InZone {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer hold it afterwards. tzset then makes the C library take up the new zone.
    explicit InZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A copy would restore TZ a second time at the end of its own life, possibly while another
    // zone is meant to be in force.
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;
    ~InZone() {
        // An empty optional means that TZ was not set at all, so the variable is removed again
        // instead of being given some value.
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Central European time with its daylight-saving rules, written out so that the test needs
// no time zone database: summer time from the last Sunday of March (02:00) to the last
// Sunday of October (03:00).
class CentralEuropeanTime : public ::testing::Test {
    // In a TZ text the sign counts hours west of Greenwich, so CET-1 is one hour ahead of UTC, and
    // week 5 stands for the last one of the month. As a fixture member the zone is set before each
    // test body and put back after it.
    InZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

}  // namespace

TEST_F(CentralEuropeanTime, ElapsedDaysAsLocalTimes) {
    // Days are periods of 24 hours, not dates on the calendar. 61 days from 31 January 08:00 end
    // on 2 April 08:00, 0.3 days add 7 h 12 min, and summer time adds an hour on the clock: 16:12.
    const struct {
        const char* start;
        double days;
        const char* expected;
        const char* what;
    } rows[] = {
        {"2026-01-31T08:00", 1, "2026-02-01 08:00", "across a month end"},
        {"2026-12-15T07:00", 30, "2027-01-14 07:00", "across a year end"},
        {"2028-02-28T12:00", 1, "2028-02-29 12:00", "into a leap day"},
        {"2026-01-31T08:00", 0.5, "2026-01-31 20:00", "half a day"},
        {"2026-01-31T08:00", 61.3, "2026-04-02 16:12", "61.3 days into summer time"},
        {"2026-03-28T12:00", 2, "2026-03-30 13:00", "over the spring change: 48 h later"},
        {"2026-10-24T12:00", 2, "2026-10-26 11:00", "over the autumn change"},
        {"2026-01-31T08:00", 0, "2026-01-31 08:00", "no time at all"},
        {"2026-01-31T08:00", 1.0 / 1440 * 0.6, "2026-01-31 08:01", "to the nearest minute"},
        // 32-bit seconds end at 2038-01-19 03:14:07 UTC.
        {"2037-12-20T08:00", 30, "2038-01-19 08:00", "up to the end of 32-bit time"},
        {"2037-12-20T08:00", 31, "2038-01-20 08:00", "across the end of 32-bit time"},
        {"2037-12-20T08:00", 200, "2038-07-08 09:00", "into summer time after 2038"},
        {"2038-01-19T04:15", 0, "2038-01-19 04:15", "a start after the end of 32-bit time"},
        {"2026-06-21T12:00", 52230, "2169-06-21 12:00", "a card that lasts 143 years"},
        {"2026-06-21T12:00", 52230.5, "2169-06-22 00:00", "and a half day more"},
        {"1970-01-01T00:00", 0, "1970-01-01 00:00", "before the epoch in UTC"},
        {"9999-12-30T12:00", 1, "9999-12-31 12:00", "the last day there is"},
        {"9999-12-31T23:59", 0, "9999-12-31 23:59", "the last minute there is"},
        {"2000-02-28T12:00", 1, "2000-02-29 12:00", "a leap day of a 400th year"},
        {"2100-02-28T12:00", 1, "2100-03-01 12:00", "no leap day in a 100th year"},
        {"2400-02-28T12:00", 1, "2400-02-29 12:00", "a leap day of the next 400th year"},
        {"1970-01-01T00:00", 2932896, "9999-12-31 00:00", "from the first start to the last day"},
    };
    for (const auto& r : rows) {
        const auto t = local_time_after(r.start, r.days);
        // A row without a result ends the test here, since the next line reads the value out of
        // the optional.
        ASSERT_TRUE(t) << r.what;
        EXPECT_EQ(*t, r.expected) << r.what;
    }
}

TEST_F(CentralEuropeanTime, NoDateWhereThereIsNone) {
    const struct {
        const char* start;
        double days;
        const char* what;
    } rows[] = {
        {"", 1, "no start"},
        {"2026-02-30T08:00", 1, "no such day"},
        {"2026-01-31 08:00", 1, "a blank instead of T"},
        {"2026-01-31T24:00", 1, "hour 24"},
        {"2026-01-31T08:00x", 1, "trailing text"},
        {"2026-01-31T08:00", -1, "negative days"},
        {"2026-01-31T08:00", std::numeric_limits<double>::infinity(), "never"},
        {"2026-01-31T08:00", 3e6, "beyond the year 9999"},
        {"9999-12-31T23:59", 1.0 / 1440, "one minute beyond the year 9999"},
        {"2026-01-31T08:00", std::numeric_limits<double>::quiet_NaN(), "not a number"},
        {"2026-02-31T08:00", 1, "31 February"},
        {"2023-02-29T08:00", 1, "29 February of a common year"},
        {"2100-02-29T08:00", 1, "29 February of a 100th year"},
        {"2026-04-31T08:00", 1, "31 April"},
        {"2026-00-10T08:00", 1, "month 0"},
        {"2026-01-00T08:00", 1, "day 0"},
        {"2026-01-32T08:00", 1, "day 32"},
        {"2026-01-31T08:60", 1, "minute 60"},
        {"+026-01-31T08:00", 1, "a sign in the year"},
        {"2026-01-3aT08:00", 1, "a letter in the day"},
        {"2026-1-031T08:00", 1, "digits out of place"},
        {"2026/01/31T08:00", 1, "other separators"},
    };
    for (const auto& r : rows) EXPECT_FALSE(local_time_after(r.start, r.days)) << r.what;
    EXPECT_TRUE(is_local_time("2026-03-29T02:30"));  // skipped by the clock, still a date
    EXPECT_FALSE(is_local_time("2026-13-01T00:00"));
    // A year divisible by 100 has a leap day only if 400 divides it too: 2000 has one, 1900 has
    // none.
    EXPECT_TRUE(is_local_time("2024-02-29T00:00"));
    EXPECT_TRUE(is_local_time("2000-02-29T00:00"));
    EXPECT_FALSE(is_local_time("1900-02-29T00:00"));
}

// The dates are worked out on a 64-bit calendar; the zone's offset is the only thing asked
// of the C library. In the zones the platform knows, every reading (also those the clock
// skips or shows twice) gives what mktime and localtime_r give.
TEST(DeploymentDates, AgreeWithTheCLibraryInEveryZone) {
    // The reference answer: mktime turns the reading into seconds, the days are added as seconds,
    // and localtime_r turns the sum back into a reading.
    const auto library = [](const char* start, double days) {
        std::tm tm{};
        std::sscanf(start, "%d-%d-%dT%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min);
        // sscanf stored the year and month as written, while std::tm counts years from 1900 and
        // months from 0.
        tm.tm_year -= 1900;
        tm.tm_mon -= 1;
        // A negative value leaves it to mktime to find out whether summer time holds at that
        // reading.
        tm.tm_isdst = -1;
        // Days are rounded to whole minutes first: 0.3 days are 432 minutes, or 25920 seconds.
        const std::time_t t = std::mktime(&tm) + std::llround(days * 1440) * 60;
        std::tm out{};
        localtime_r(&t, &out);
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", out.tm_year + 1900,
                      out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min);
        return std::string(text);
    };
    // Days around the changes of each zone, in 1970, now, after 2038 and far on.
    const struct {
        const char* zone;
        int spring_month, spring_day, autumn_month, autumn_day;
    } zones[] = {
        {"Europe/Berlin", 3, 29, 10, 25},     {"America/New_York", 3, 8, 11, 1},
        {"Australia/Lord_Howe", 4, 5, 10, 4},  // a change of half an hour
        {"Asia/Kolkata", 1, 2, 7, 2},         {"UTC", 1, 2, 1, 2},
    };
    for (const auto& z : zones) {
        const InZone in(z.zone);
        for (int year : {1970, 1996, 2026, 2037, 2038, 2169, 9998}) {
            for (const auto& [month, day] : {std::pair{z.spring_month, z.spring_day},
                                             std::pair{z.autumn_month, z.autumn_day}}) {
                // Steps of 15 minutes also land inside a change of only half an hour.
                for (int minute = -24 * 60; minute <= 48 * 60; minute += 15) {
                    // Counted from midnight of the day before, the value is never negative, so
                    // division and remainder split it cleanly: minute -15 gives 1425, which is
                    // 23:45 of the day before.
                    const int whole = minute + 24 * 60;  // from the day before, on the clock
                    char start[64];
                    std::snprintf(start, sizeof start, "%04d-%02d-%02dT%02d:%02d", year, month,
                                  day - 1 + whole / 1440, whole / 60 % 24, whole % 60);
                    // The day before 1 November is written as day 0, which is no date; such
                    // readings are left out.
                    if (!is_local_time(start)) continue;
                    for (double days : {0.0, 1.0, 0.3, 45.5}) {
                        const auto ours = local_time_after(start, days);
                        ASSERT_TRUE(ours) << z.zone << " " << start;
                        EXPECT_EQ(*ours, library(start, days))
                            << z.zone << " " << start << " + " << days;
                    }
                }
            }
        }
    }
}
