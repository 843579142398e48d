#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "ADCP/Plan/DeploymentDates.h"

using namespace kelpra;

namespace {

// Central European time with its daylight-saving rules, written out so that the test needs
// no time zone database: summer time from the last Sunday of March (02:00) to the last
// Sunday of October (03:00).
class CentralEuropeanTime : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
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

}  // namespace

TEST_F(CentralEuropeanTime, ElapsedDaysAsLocalTimes) {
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
    };
    for (const auto& r : rows) {
        const auto t = local_time_after(r.start, r.days);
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
    };
    for (const auto& r : rows) EXPECT_FALSE(local_time_after(r.start, r.days)) << r.what;
    EXPECT_TRUE(is_local_time("2026-03-29T02:30"));  // skipped by the clock, still a date
    EXPECT_FALSE(is_local_time("2026-13-01T00:00"));
}
