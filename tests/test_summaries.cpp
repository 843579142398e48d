/*
 * Checks the helpers that turn numbers into the sentences of a configuration summary: durations,
 * lengths, speeds, ensemble output, bursts, accuracy and depth. The tests hold inputs next to the
 * exact text expected, so blanks, line ends and the order of lines count. The longer texts build
 * on the shorter ones: the blank that ends a duration reappears before the line end in the
 * ensemble lines, and the metre and centimetre forms return in the accuracy and depth lines.
 * Summary and warning are separate strings, and the warning is empty when there is nothing to warn
 * about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ADCP/AdcpCommands.h"

using namespace kelpra;

TEST(PrettyPrintSec, DurationInWords) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "500 milliseconds"},  // no blank after milliseconds
        {1, "1 second "},           // every whole unit is followed by a blank
        {1.5, "1 second 500 milliseconds"},
        {61, "1 minute 1 second "},
        {3661, "1 hour 1 minute 1 second "},
        {86400, "1 day "},
        {90061.001, "1 day 1 hour 1 minute 1 second 1 millisecond"},  // fraction 0.000999...
        {172800.75, "2 days 750 milliseconds"},                       // zero units are left out
        {0.001, "1 millisecond"},                                     // singular
        {0.0625, "62 milliseconds"},  // cut to whole milliseconds, not rounded
        {0.0004, ""},                 // under a millisecond
        {0, ""},
        {7322, "2 hours 2 minutes 2 seconds "},  // plurals
        {-61, "1 minute 1 second "},             // magnitude
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pretty_print_sec(c.seconds), c.text) << c.seconds;
}

// The unit follows from the raw value, and the number is then written with two decimals, less a
// trailing zero. 0.99999 m becomes 99.999 cm and prints as "100.0 cm"; rounding first would have
// given "1.0 m". The same holds at the upper limit, where 999.999 stays in metres.
TEST(PrettyPrintUnits, SwitchUnitBeforeRounding) {
    struct Case {
        double v;
        const char* m;
        const char* m_per_sec;
    };
    const Case cases[] = {
        {0.9999, "99.99 cm", "99.99 cm/s"},   // still below 1
        {0.99999, "100.0 cm", "100.0 cm/s"},  // below 1, rounds up within cm
        {0.0123, "1.23 cm", "1.23 cm/s"},     //
        {1.0, "1.0 m", "1.0 m/s"},            // lower bound of metres
        {1.5, "1.5 m", "1.5 m/s"},            //
        {999.999, "1000.0 m", "1000.0 m/s"},  // below 1000, rounds up within m
        {1000, "1.0 km", "1.0 km/s"},         // lower bound of km
        {1234.5678, "1.23 km", "1.23 km/s"},  //
        {0, "0.0 cm", "0.0 cm/s"},            //
        {std::numeric_limits<double>::quiet_NaN(), "0.0 m", "0.0 m/s"},  // never "nan"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pretty_print_m(c.v), c.m) << c.v;
        EXPECT_EQ(pretty_print_m_per_sec(c.v), c.m_per_sec) << c.v;
    }
}

// The averaging time is cwpp × cwptbp, and the warning appears when it exceeds cei: 10 × 0.25 =
// 2.5 s against 1 s warns, 4 × 0.25 = 1 s does not. The averaging line of the summary needs more
// than one ping, but the warning does not.
TEST(PrettyPrintStandard, SummaryAndAveragingWarning) {
    struct Case {
        double cei;
        int cwpp;
        double cwptbp;
        const char* summary;
        const char* warning;
    };
    const char* const warn = "*AVERAGING WILL TAKE LONGER THAN CEI\n";
    const Case cases[] = {
        {1, 1, 0.1, "-Output an ensemble every 1 second \n", ""},
        {1, 10, 0.25,
         "-Output an ensemble every 1 second \n"
         "-An ensemble averages 10 pings over 2 seconds 500 milliseconds\n",
         warn},
        {1, 1, 2, "-Output an ensemble every 1 second \n", warn},  // one ping still warns
        {1, 4, 0.25,                                               // equal to cei: no warning
         "-Output an ensemble every 1 second \n-An ensemble averages 4 pings over 1 second \n", ""},
        {0, 1, 0, "-Output an ensemble every \n", ""},  // zero duration gives an empty text
    };
    for (const auto& c : cases) {
        const ConfigSummary s = pretty_print_standard(c.cei, c.cwpp, c.cwptbp);
        EXPECT_EQ(s.summary, c.summary) << c.cei << " " << c.cwpp << " " << c.cwptbp;
        EXPECT_EQ(s.warning, c.warning) << c.cei << " " << c.cwpp << " " << c.cwptbp;
    }
}

// The result is cwpp × cwptbp raised to the next hundredth of a second, so 0.125 becomes 0.13. It
// is judged by the double the warning compares: 3 × 0.1 lies just above 0.3, so 0.30 would still
// warn and 0.31 is the answer.
TEST(PrettyPrintStandard, ShortestIntervalThatFitsTheAveraging) {
    struct Case {
        const char* what;
        int cwpp;
        double cwptbp;
        double expected;  // s
    };
    const Case cases[] = {
        {"WM1 at 1200 kHz", 10, 0.25, 2.5},
        {"Seafloor Mount", 60, 1.0, 60.0},
        {"WM5 at 300 kHz", 20, 0.2, 4.0},
        {"3 x 0.1 s is just over 0.3 s in binary", 3, 0.1, 0.31},
        {"a thousandth rounds up to the next hundredth", 1, 0.125, 0.13},
        {"0.07 s is exact although 100 x 0.07 is just over 7", 1, 0.07, 0.07},
        {"one ping", 1, 2, 2.0},
        {"no pings", 0, 0.5, 0.0},
        {"no time between pings", 5, 0, 0.0},
    };
    for (const Case& c : cases) {
        const double cei = shortest_fitting_cei(c.cwpp, c.cwptbp);
        EXPECT_DOUBLE_EQ(cei, c.expected) << c.what;
        EXPECT_EQ(pretty_print_standard(cei, c.cwpp, c.cwptbp).warning, "") << c.what;
        if (cei > 0) {
            // One hundredth less must bring the warning back, which proves the result is the
            // shortest: 2.5 gives 249 / 100 = 2.49. Rounding to a whole number of hundredths first
            // keeps binary noise in cei × 100 out of the comparison. A cei of zero has no shorter
            // interval to try.
            const double shorter = std::nearbyint(cei * 100 - 1) / 100;
            EXPECT_NE(pretty_print_standard(shorter, c.cwpp, c.cwptbp).warning, "") << c.what;
        }
    }
}

// A burst lasts num_ens times the larger of cei and the averaging time, where a single ping adds
// no averaging time. With 4 pings 1 s apart, 1024 × 4 = 4096 s, or 1 hour 8 minutes 16 seconds,
// which exceeds the 3600 s interval and adds the burst warning.
TEST(PrettyPrintBurst, SummaryAndWarnings) {
    struct Case {
        const char* what;
        double cei, burst_interval;
        int num_ens, cwpp;
        double cwptbp;
        const char* summary;
        const char* warning;
    };
    const char* const avg = "*AVERAGING WILL TAKE LONGER THAN CEI\n";
    const char* const burst = "*BURST MEASUREMENT WILL TAKE LONGER THAN BURST LENGTH!\n";
    // The table keeps the pointer from both.c_str(), so this string has to be a named object that
    // outlives the loop below. The averaging warning comes before the burst warning.
    const std::string both = std::string(avg) + burst;
    const Case cases[] = {
        {"one ping, fits the interval", 1, 3600, 1024, 1, 0.1,
         "-Measuring 1024 ensembles in 17 minutes 4 seconds \n"
         "-Output an ensemble every 1 second \n"
         "-Take a burst measurement every 1 hour \n",
         ""},
        {"one ping, longer than the interval", 1, 600, 1024, 1, 0.1,
         "-Measuring 1024 ensembles in 17 minutes 4 seconds \n"
         "-Output an ensemble every 1 second \n"
         "-Take a burst measurement every 10 minutes \n",
         burst},
        {"one slow ping: no averaging warning in burst mode", 1, 3600, 10, 1, 2,
         "-Measuring 10 ensembles in 10 seconds \n"
         "-Output an ensemble every 1 second \n"
         "-Take a burst measurement every 1 hour \n",
         ""},
        {"averaging longer than cei sets the pace", 1, 3600, 1024, 4, 1,
         "-Measuring 1024 ensembles in 1 hour 8 minutes 16 seconds \n"
         "-Output an ensemble every 1 second \n"
         "-An ensemble averages 4 pings over 4 seconds \n"
         "-Take a burst measurement every 1 hour \n",
         both.c_str()},
        {"averaging shorter than cei: the interval sets the pace", 1, 3600, 1024, 2, 0.1,
         "-Measuring 1024 ensembles in 17 minutes 4 seconds \n"
         "-Output an ensemble every 1 second \n"
         "-An ensemble averages 2 pings over 200 milliseconds\n"
         "-Take a burst measurement every 1 hour \n",
         ""},
        {"averaging equal to cei: no warning", 2, 2048, 1024, 4, 0.5,
         "-Measuring 1024 ensembles in 34 minutes 8 seconds \n"
         "-Output an ensemble every 2 seconds \n"
         "-An ensemble averages 4 pings over 2 seconds \n"
         "-Take a burst measurement every 34 minutes 8 seconds \n",
         ""},  // burst time equal to the interval: no warning either
    };
    for (const auto& c : cases) {
        const ConfigSummary s =
            pretty_print_burst(c.cei, c.burst_interval, c.num_ens, c.cwpp, c.cwptbp);
        EXPECT_EQ(s.summary, c.summary) << c.what;
        EXPECT_EQ(s.warning, c.warning) << c.what;
    }
}

TEST(PrettyPrintAccuracy, SpeedsAndBoatWarning) {
    const char* const warn =
        "*If you are collecting data with a boat, you may want to adjust your settings to "
        "increase the maximum velocity to exceed 2.8 m/s.\n";
    struct Case {
        double max_vel, std;
        const char* summary;
        const char* warning;
    };
    const Case cases[] = {
        {2.5, 0.0123,
         "-The boat and water speed combined cannot exceed 2.5 m/s or 4.86 knots or 5.59 mph\n"
         "-The accuracy of the measurement is +/- 1.23 cm/s\n",
         warn},
        {3.0, 0.0123,
         "-The boat and water speed combined cannot exceed 3.0 m/s or 5.83 knots or 6.71 mph\n"
         "-The accuracy of the measurement is +/- 1.23 cm/s\n",
         ""},
        {2.8, 1.5,  // exactly 2.8: no warning
         "-The boat and water speed combined cannot exceed 2.8 m/s or 5.44 knots or 6.26 mph\n"
         "-The accuracy of the measurement is +/- 1.5 m/s\n",
         ""},
    };
    for (const auto& c : cases) {
        const ConfigSummary s = pretty_print_accuracy(c.max_vel, c.std);
        EXPECT_EQ(s.summary, c.summary) << c.max_vel;
        EXPECT_EQ(s.warning, c.warning) << c.max_vel;
    }
    // The limit is compared with the raw speed: 2.7999 would print as 2.8 with two decimals, yet
    // it is below the limit and must warn.
    EXPECT_FALSE(pretty_print_accuracy(2.7999, 0.01).warning.empty());
}

// The profile depth is the first argument plus the second times the third: 5 + 8 × 200 = 1605 m,
// shown as 1.6 km, and 0.5 + 1.0 × 30 = 30.5 m. The fourth argument goes into the first line
// alone.
TEST(PrettyPrintCfgDepth, FirstBinAndProfileDepth) {
    EXPECT_EQ(pretty_print_cfg_depth(5, 8, 200, 6.123),
              "-The first measurement will begin 6.12 m below the ADCP.\n"
              "-Measure the Water Profile to a depth of 1.6 km.\n");
    EXPECT_EQ(pretty_print_cfg_depth(0.5, 1.0, 30, 0.75),
              "-The first measurement will begin 75.0 cm below the ADCP.\n"
              "-Measure the Water Profile to a depth of 30.5 m.\n");
}
