#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/FloatText.h"
#include "ADCP/NumberText.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Subsystem.h"

using namespace kelpra;

TEST(NumberText, ShortestFormWithAPoint) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {3, "3.0"},            // whole numbers keep one decimal
        {2.50, "2.5"},         // trailing zeros dropped
        {1490.0, "1490.0"},    // spin box value
        {1500.25, "1500.25"},  //
        {0.1, "0.1"},          // shortest round trip, not 0.1000000000000000055
        {0.1 + 0.2, "0.30000000000000004"},
        {-1.5, "-1.5"},      //
        {0.0, "0.0"},        //
        {-0.0, "0.0"},       // no negative zero
        {1e16, "1e+16"},     // exponent form for huge values
        {1e-5, "1e-05"},     // and for tiny ones
        {0.0001, "0.0001"},  // still fixed
        {123456789012345.0, "123456789012345.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.v), c.text) << c.v;
}

TEST(NumberText, RoundsHalfToEvenOnTheBinaryValue) {
    struct Case {
        double v;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.125, 2, "0.12"},      // exact tie goes to even
        {0.375, 2, "0.38"},      // exact tie goes to even
        {2.675, 2, "2.67"},      // stored just below the tie
        {5.025, 2, "5.03"},      // stored just above the tie
        {12.3456, 2, "12.35"},   //
        {1023.95, 1, "1024.0"},  // carries into the integer part
        {0.0, 2, "0.0"},         //
        {-0.001, 2, "0.0"},      // rounds to negative zero, shown as zero
        {2.5, 0, "2.0"},         // tie at zero decimals
        {3.5, 0, "4.0"},         //
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.v, c.decimals), c.text) << c.v;
}

TEST(NumberText, NeverShowsNanOrInf) {
    EXPECT_EQ(number_text(std::numeric_limits<double>::quiet_NaN()), "0.0");
    EXPECT_EQ(number_text(std::numeric_limits<double>::infinity(), 2), "0.0");
}

TEST(Subsystem, FrequenciesAndLabels) {
    struct Case {
        const char* code;
        double freq;
        const char* label;
    };
    const Case cases[] = {
        {"2", 1152000, "1200 kHz"},
        {"3", 576000, "600 kHz"},
        {"4", 288000, "300 kHz"},
        {"6", 1152000, "1200 kHz, 45 degree offset"},
        {"7", 576000, "600 kHz, 45 degree offset"},
        {"8", 288000, "300 kHz, 45 degree offset"},
        {"A", 1152000, "1200 kHz vertical beam"},
        {"B", 576000, "600 kHz vertical beam"},
        {"C", 288000, "300 kHz vertical beam"},
        {"D", 192000, "150 kHz vertical beam"},  // a sixth of the base, whatever the label
        {"E", 144000, "75 kHz vertical beam"},   // an eighth
        {"X", 1152000, "1200 kHz"},              // unknown code
        {"a", 1152000, "1200 kHz"},              // codes are case-sensitive
        {"", 1152000, "1200 kHz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ss_frequency(c.code), c.freq) << c.code;
        EXPECT_EQ(ss_label(c.code), c.label) << c.code;
    }
}

TEST(AdcpCmd, ToStrWritesTheIndexInLowerCaseHex) {
    const AdcpCmd cmd("CWPON", "1");
    EXPECT_EQ(cmd.to_str(0), "CWPON[0] 1");
    EXPECT_EQ(cmd.to_str(10), "CWPON[a] 1");
    EXPECT_EQ(cmd.to_str(16), "CWPON[10] 1");
    EXPECT_EQ(cmd.to_str(255), "CWPON[ff] 1");
    EXPECT_EQ(AdcpCmd("CWPBB", "1, 0.5").to_str(1), "CWPBB[1] 1, 0.5");
}

TEST(SecToHmss, WorkedValues) {
    struct Case {
        double s;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00.00"},     {0.5, "00:00:00.50"},      {1, "00:00:01.00"},
        {1.29, "00:00:01.29"},  {1.15, "00:00:01.15"},     {59.99, "00:00:59.99"},
        {61.5, "00:01:01.50"},  {3600, "01:00:00.00"},     {3661.25, "01:01:01.25"},
        {86400, "24:00:00.00"}, {99999.99, "27:46:39.99"}, {360000, "100:00:00.00"},
        {90.5, "00:01:30.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(sec_to_hmss(c.s), c.text) << c.s;
}

TEST(SecToHmss, ReproducesEveryTwoDecimalInput) {
    // The spin boxes that feed it have two decimals: each such value must come back, every
    // seventh over the first two hours and a spread of them up to the ensemble interval box's
    // maximum of 99999.99 s.
    for (int cents = 0; cents <= 9999999; cents += cents < 2 * 360000 ? 7 : 101) {
        const double s = cents / 100.0;
        const std::string t = sec_to_hmss(s);
        const int h = std::stoi(t.substr(0, t.find(':')));
        const int m = std::stoi(t.substr(t.find(':') + 1, 2));
        const int sec = std::stoi(t.substr(t.rfind(':') + 1, 2));
        const int hh = std::stoi(t.substr(t.find('.') + 1));
        ASSERT_EQ(((h * 60 + m) * 60 + sec) * 100 + hh, cents) << t;
    }
}

TEST(GetTooltip, JoinsWithLineBreaks) {
    EXPECT_EQ(get_tooltip({}), "");
    EXPECT_EQ(get_tooltip({"one"}), "one");
    EXPECT_EQ(get_tooltip({"one", "two", "three"}), "one\ntwo\nthree");
}

TEST(BytesToHumanReadable, UnitsAndRounding) {
    struct Case {
        double count;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0 bytes"},
        {831, "831.0 bytes"},
        {1023, "1023.0 bytes"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {4696, "4.6 KB"},
        {1048575, "1024.0 KB"},  // unit chosen before rounding
        {1048576, "1.0 MB"},
        {12172032000.0, "11.3 GB"},                         // beyond 32 bits
        {2048.0 * 1024 * 1024 * 1024 * 1024, "2048.0 TB"},  // TB is the largest unit
    };
    for (const auto& c : cases) EXPECT_EQ(bytes_2_human_readable(c.count), c.text) << c.count;

    // The largest amount is still written out in full, digits only, in TB.
    const std::string huge = bytes_2_human_readable(std::numeric_limits<double>::max());
    EXPECT_GT(huge.size(), 290u);
    EXPECT_EQ(huge.find_first_not_of("0123456789"), huge.size() - 5) << huge;
    EXPECT_EQ(huge.substr(huge.size() - 5), ".0 TB");
}

// The rejection is a message for the caller, who prints it with the calculators' others; the
// engine itself prints nothing. The evaluation hands its messages on for the data amounts it
// writes as text.
TEST(BytesToHumanReadable, RejectsNegativeCountsWithAMessage) {
    const std::string rejected = "!!! numberOfBytes can't be smaller than 0 !!!";
    testing::internal::CaptureStdout();
    PredictorMessages messages;
    for (const double bad : {-1.0, -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(bytes_2_human_readable(bad, &messages), "") << bad;
    }
    EXPECT_EQ(bytes_2_human_readable(-1), "");
    EXPECT_EQ(messages.lines, std::vector<std::string>(4, rejected));
    EXPECT_FALSE(messages.defaults_failed);

    // A tab's data and ensemble size, and the panel's total.
    TabResults bad;
    bad.data_bytes = -1;
    bad.ensemble_size_bytes = -1;
    PredictorMessages tab;
    const TabTexts texts = tab_texts(PanelPlan{}, TabPlan{}, bad, &tab);
    EXPECT_EQ(texts.data_usage, "");
    EXPECT_NE(texts.summary.find("-Ensemble Size: \n"), std::string::npos) << texts.summary;
    EXPECT_EQ(tab.lines, std::vector<std::string>(2, rejected));
    PredictorMessages panel;
    EXPECT_EQ(panel_totals(PanelPlan{}, {bad}, &panel).data_usage, "");
    EXPECT_EQ(panel.lines, std::vector<std::string>(1, rejected));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(BatteryUsage, SharesOfTheInstalledEnergy) {
    EXPECT_NEAR(calculate_battery_usage(500, 2, 440), 0.6684491978609626, 1e-12);
    EXPECT_NEAR(calculate_battery_usage(1000, 2, 440), 1.3368983957219251, 1e-12);  // not capped
    EXPECT_NEAR(calculate_battery_usage(3000, 1, 2100), 1.680672268907563, 1e-12);
    EXPECT_EQ(calculate_battery_usage(500, 0, 440), 0.0);  // nothing installed
}

// A value as the user set it: whole numbers plain, others as number texts, never "nan".
TEST(NumberText, WholeOrNumberText) {
    const std::pair<double, const char*> rows[] = {
        {10, "10"},
        {2.5, "2.5"},
        {-0.0, "0"},
        {1e300, "1e+300"},  // too large for a whole
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {-3, "-3"}};
    for (const auto& [v, text] : rows) EXPECT_EQ(whole_or_number_text(v), text) << v;
}

// The WebAssembly build writes and reads numbers with its own arithmetic and the C library; its
// texts must be those of <charconv>, digit for digit, or the page and the desktop would
// disagree. Ties and short decimals are where a rounding fault shows.
TEST(FloatText, PortableFormsMatchCharconv) {
    std::vector<double> values = {0.0, -0.0, 0.125, 0.375, 2.675, 5.025, 1023.95, 1e16, 1e-5,
                                  5e-324, 1.7976931348623157e308, 0.1, 1.0 / 3, -2.5, 12.3456,
                                  1490.0, 86400.0, 99999.99,
                                  // x 10^k rounds to the integer beside the shortest digits
                                  37.985575739031873, 34455.996166377947, 45032587326950.594,
                                  // whole numbers at the top of the 53 bits, the first above
                                  4503599627370497.0, 9007199254740991.0, 9007199254740994.0};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> scaled(-1e6, 1e6);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 2000; ++i) {
        values.push_back(scaled(rng));
        values.push_back(std::round(values.back() * 100) / 100);  // as the labels round
        double any = 0;
        const std::uint64_t b = bits(rng);
        std::memcpy(&any, &b, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
        // Exact halves at a few decimals (the ties), and values read from short decimals.
        const auto n = static_cast<double>(bits(rng) % 2000000) - 1000000;
        for (const double scaled_n : {n / 8, n / 1024, n * 1099511627776.0, n / 1000, n * 1e-9}) {
            values.push_back(scaled_n);
        }
        // Decimals of up to 16 digits, as typed or read from a file.
        const double tens[] = {1e1, 1e3, 1e7, 1e11, 1e14};
        values.push_back(static_cast<double>(bits(rng) % (std::uint64_t{1} << 52)) /
                         tens[bits(rng) % 5]);
    }
    for (const double v : values) {
        EXPECT_EQ(portable::shortest_scientific_text(v), shortest_scientific_text(v)) << v;
        for (int decimals : {0, 1, 2, 3, 6, 9, 17, 19, 22, 25}) {
            EXPECT_EQ(portable::fixed_text(v, decimals), fixed_text(v, decimals)) << v;
        }
        const std::string text = shortest_scientific_text(v);
        EXPECT_EQ(portable::read_double(text), read_double(text)) << text;
        // The same value as the plan files and the forms write it, and with more digits.
        for (int decimals : {0, 2, 6, 14, 16, 20}) {
            const std::string fixed = fixed_text(v, decimals);
            EXPECT_EQ(portable::read_double(fixed), read_double(fixed)) << fixed;
        }
    }
    // Texts the readers take or refuse alike.
    for (const char* text : {"12",
                             "-0.5",
                             "1e-3",
                             ".5",
                             "1.",
                             "",
                             " 1",
                             "+1",
                             "0x10",
                             "1e",
                             "--1",
                             "1e400",
                             "-",
                             "1,5",
                             "inf",
                             "nan",
                             "5e-324",
                             "-0",
                             "007.50",
                             "1E5",
                             "1e+5",
                             "2.5e-3",
                             "0e400",
                             "1e0001",
                             "9007199254740993",
                             "123456789012345.6",
                             "1.e5",
                             "1e22",
                             "3e23",
                             "1e-22",
                             "4.9e-324"}) {
        const auto a = portable::read_double(text);
        const auto b = read_double(text);
        EXPECT_EQ(a.has_value(), b.has_value()) << '"' << text << '"';
        if (a && b && !std::isnan(*a)) {
            EXPECT_EQ(*a, *b) << text;
        }
    }
}

// The readers take a view of a longer text (a number inside a line) and must stop at its end:
// a reader that looks one character past it reads the neighbour's digits, and in a buffer of
// exactly the text's size (no terminating zero) the sanitizer build reports the read.
TEST(FloatText, ReadersStopAtTheEndOfTheirText) {
    const struct {
        const char* longer;
        std::size_t length;
        std::optional<double> value;
    } cases[] = {
        {"1.2599", 4, 1.25},       {"12345", 2, 12.0},         {"0.5e10", 3, 0.5},
        {"2.5e-37", 6, 2.5e-3},    {"-0.75x", 5, -0.75},       {"7.", 1, 7.0},
        {"1e+5", 2, std::nullopt}, {"99999.995", 8, 99999.99}, {"3.14159", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string_view cut(c.longer, c.length);
        SCOPED_TRACE(std::string(cut));
        EXPECT_EQ(read_double(cut), c.value);
        EXPECT_EQ(portable::read_double(cut), c.value);
        // The same text alone in a buffer of its own size.
        const auto alone = std::make_unique<char[]>(c.length + (c.length == 0));
        std::memcpy(alone.get(), c.longer, c.length);
        EXPECT_EQ(portable::read_double(std::string_view(alone.get(), c.length)), c.value);
        EXPECT_EQ(read_double(std::string_view(alone.get(), c.length)), c.value);
    }
}
