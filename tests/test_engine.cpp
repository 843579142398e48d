/*
 * Tests the calculators for range, accuracy, power and storage against a configuration file that
 * write_fixture writes, with pieces of its text replaced where a test needs another value.
 * Parameters that a call leaves out are taken from that file, so a test sets just what it is
 * about. Figures are compared with worked values or with a second run that differs in one setting.
 * The failure tests collect the output through messages_of and expect one line that names the
 * cause, together with a result of zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "test_engine_fixture.h"

using namespace kelpra;

// The parameter the power model takes is SystemWakeUpTime; SystemWakeupTime is only the key.
template <class T>
concept TakesSystemWakeupTime = requires(T p) {
    p.SystemWakeupTime;
};
template <class T>
concept TakesSystemWakeUpTime = requires(T p) {
    p.SystemWakeUpTime;
};
// Both names differ in the case of one letter, so a mix-up is easy to overlook. Inside a concept a
// member that does not exist makes the answer false instead of stopping the build, which lets its
// absence be checked as well.
static_assert(!TakesSystemWakeupTime<PredictionParams>);
static_assert(TakesSystemWakeUpTime<PredictionParams>);

TEST(EngineRange, FirstBinAndConfiguredRangeAtAnyFrequency) {
    const auto file = write_fixture();
    struct Case {
        const char* what;
        PredictionParams p;
        double first_bin, configured;
    };
    // Worked from the rows: narrowband starts at 1 + 4 + 0.025 = 5.025 m and is set up to reach 1
    // + 30 x 4 = 121 m. The next two rows leave out CWPBN and get 30 from the file: 0.5 + 30 x 1 =
    // 30.5 m and 0.5 + 30 x 2 = 60.5 m.
    const Case cases[] = {
        {"narrowband: bin + 0.025",
         {.CWPBS = 4.0, .CWPBB = 0, .CWPBN = 30, .CWPBL = 1.0},
         5.025,
         121.0},
        {"pulse-coherent: blank + bin", {.CWPBS = 1.0, .CWPBB = 4, .CWPBL = 0.5}, 1.5, 30.5},
        {"broadband, no lag: half a bin",
         {.CWPBS = 2.0, .CWPBB_LagLength = 0, .CWPBB = 1, .CWPBL = 0.5},
         1.5,
         60.5},
        {"narrowband in no band",
         {.CWPBS = 4.0, .CWPBB = 0, .SystemFrequency = 1000, .CWPBL = 1.0},
         5.025,
         121.0},
    };
    for (const auto& c : cases) {
        for (double f : {1152000.0, 288000.0, 144000.0}) {
            PredictionParams p = c.p;
            // The loop's frequency goes only to cases that set none; the case outside the bands
            // has to keep its 1000 Hz.
            if (!p.SystemFrequency) p.SystemFrequency = f;
            const auto r = calculate_predicted_range(p, file);
            EXPECT_DOUBLE_EQ(r.first_bin_m, c.first_bin) << c.what << " at " << f;
            EXPECT_DOUBLE_EQ(r.configured_m, c.configured) << c.what << " at " << f;
        }
    }
}

TEST(EngineRange, SwitchesAndBandsZeroTheReach) {
    const auto file = write_fixture();
    const auto on = calculate_predicted_range({.SystemFrequency = 576000}, file);
    EXPECT_GT(on.bottom_track_m, 0);
    EXPECT_GT(on.water_profile_m, 0);

    // With one of the two switched off, its own reach becomes 0 and the other figures stay exactly
    // as in the run with both on.
    const auto wp_off =
        calculate_predicted_range({.SystemFrequency = 576000, .CWPON = false}, file);
    EXPECT_EQ(wp_off.water_profile_m, 0.0);
    EXPECT_EQ(wp_off.bottom_track_m, on.bottom_track_m);
    EXPECT_EQ(wp_off.first_bin_m, on.first_bin_m);

    const auto bt_off =
        calculate_predicted_range({.SystemFrequency = 576000, .CBTON = false}, file);
    EXPECT_EQ(bt_off.bottom_track_m, 0.0);
    EXPECT_EQ(bt_off.water_profile_m, on.water_profile_m);

    // 400000 Hz is the FREQ of block "600000": a band edge belongs to no band.
    for (double f : {400000.0, 20000.0, 5000.0}) {
        // 20000 Hz is the FREQ of block "38000" and 5000 Hz lies below it. Both reaches are 0
        // without a band, but the first bin follows from the setup alone and is still given.
        const auto edge = calculate_predicted_range({.SystemFrequency = f}, file);
        EXPECT_EQ(edge.bottom_track_m, 0.0) << f;
        EXPECT_EQ(edge.water_profile_m, 0.0) << f;
        EXPECT_GT(edge.first_bin_m, 0.0) << f;
    }
    // One hertz above the edge is inside the band again.
    EXPECT_GT(calculate_predicted_range({.SystemFrequency = 400001}, file).water_profile_m, 0);
}

TEST(EngineRange, Absorption) {
    struct Case {
        double f, c, s, t, z, expected, tolerance;
    };
    // Where a figure is expected, the tolerance is half a unit of its last digit. The rows with 0
    // have no tolerance at all: they must come out as exactly 0, also where the frequency or the
    // speed of sound is 0.
    const Case cases[] = {
        {288000, 1490, 35, 10, 0, 0.07177, 5e-6},     // 300 kHz sea water
        {1152000, 1490, 35, 10, 0, 0.4791, 5e-5},     // 1200 kHz
        {288000, 1490, 35, 10, 1000, 0.06491, 5e-6},  // pressure lowers it
        {288000, 1490, 0, 10, 0, 0.0, 0.0},           // fresh water: none at all
        {0, 1490, 35, 10, 0, 0.0, 0.0},               // no frequency
        {288000, 0, 35, 10, 0, 0.0, 0.0},             // no speed of sound
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(calc_absorption(c.f, c.c, c.s, c.t, c.z), c.expected, c.tolerance) << c.f;
    }
}

TEST(EngineAccuracy, NarrowbandAndMaxVelocityIndependentOfTheFile) {
    const auto file = write_fixture();
    // Every parameter that the narrowband figure depends on is given here, so the fixture and the
    // file at predictor_json_path() must lead to the same value.
    const PredictionParams nb{.CWPP = 9,
                              .CWPBS = 4,
                              .BeamAngle = 20,
                              .CWPBB = 0,
                              .SystemFrequency = 288000,
                              .SpeedOfSound = 1490,
                              .SNR = 30,
                              .NbFudge = 1.4};
    EXPECT_NEAR(calculate_std(nb, file), 0.07076, 5e-6);
    EXPECT_NEAR(calculate_std(nb, predictor_json_path()), 0.07076, 5e-6);

    struct Case {
        const char* what;
        PredictionParams p;
        double expected;
    };
    // Each row takes away something that the deviation needs: a beam angle, pings, signal, a lag
    // of at least one sample or a band. The answer is then exactly 0, so it is compared without a
    // tolerance.
    const Case std_zero[] = {
        {"single beam", {.CWPP = 9, .CWPBS = 4, .BeamAngle = 0, .CWPBB = 0}, 0.0},
        {"no pings", {.CWPP = 0, .CWPBB = 1}, 0.0},
        {"no pings, narrowband", {.CWPP = 0, .CWPBB = 0}, 0.0},
        {"narrowband, SNR 0", {.CWPBB = 0, .SNR = 0}, 0.0},
        {"lag under one sample", {.CWPBB_LagLength = 0.001, .CWPBB = 1}, 0.0},
        {"no band", {.CWPBB = 1, .SystemFrequency = 1000}, 0.0},
    };
    for (const auto& c : std_zero) EXPECT_EQ(calculate_std(c.p, file), c.expected) << c.what;

    // The narrowband figures equal the bin size divided by sin and cos of the beam angle: 1 / (0.5
    // x 0.8660) = 2.3094 at 30 degrees. Frequency does not enter, so even 1000 Hz, which is in no
    // band, gives the same value.
    const Case max_vel[] = {
        {"narrowband 0.6 m", {.CWPBS = 0.6, .BeamAngle = 20, .CWPBB = 0}, 1.8669},
        {"narrowband 4 m", {.CWPBS = 4.0, .BeamAngle = 20, .CWPBB = 0}, 12.446},
        {"narrowband 1 m, 30 degrees", {.CWPBS = 1.0, .BeamAngle = 30, .CWPBB = 0}, 2.3094},
        {"any frequency",
         {.CWPBS = 0.6, .BeamAngle = 20, .CWPBB = 0, .SystemFrequency = 1e3},
         1.8669},
    };
    for (const auto& c : max_vel) {
        EXPECT_NEAR(calculate_max_velocity(c.p, file), c.expected, 5e-4) << c.what;
    }
    // Broadband (1) and pulse-coherent (4) need a lag of at least one sample and a band for the
    // frequency, unlike narrowband above; without either the velocity is 0.
    for (int type : {1, 4}) {
        EXPECT_EQ(calculate_max_velocity({.CWPBB_LagLength = 0.001, .CWPBB = type}, file), 0.0);
        EXPECT_EQ(calculate_max_velocity({.CWPBB = type, .SystemFrequency = 1000}, file), 0.0);
    }
}

TEST(EngineAccuracy, SingleBeamGivesAlongBeamFigures) {
    const auto file = write_fixture();
    // Broadband on a single beam: the radial deviation, not scaled by pings or the angle.
    const double radial = calculate_std({.CWPP = 1, .BeamAngle = 0, .CWPBB = 1}, file);
    // Without this check the comparison below would also pass if both figures were 0.
    EXPECT_GT(radial, 0);
    // Averaging 16 independent pings would divide a deviation by 4, so an equal figure shows that
    // the number of pings is left out.
    EXPECT_DOUBLE_EQ(calculate_std({.CWPP = 16, .BeamAngle = 0, .CWPBB = 1}, file), radial);
    // The along-beam ambiguity velocity also for narrowband.
    const double ua = calculate_max_velocity({.BeamAngle = 0, .CWPBB = 1}, file);
    EXPECT_GT(ua, 0);
    EXPECT_DOUBLE_EQ(calculate_max_velocity({.BeamAngle = 0, .CWPBB = 0}, file), ua);
    // Pulse-coherent correlation is Beta whatever the signal-to-noise ratio.
    EXPECT_DOUBLE_EQ(calculate_std({.CWPBB = 4, .SNR = 3}, file),
                     calculate_std({.CWPBB = 4, .SNR = 40}, file));
}

TEST(EngineConvention, UnreadableFileGivesOneLineAndTheNeutralResult) {
    // The name lies in the fixture's own directory, so the directory exists and only the file is
    // absent. That fixes the system's reason, which ends the expected line in each case.
    const auto missing = write_fixture().parent_path() / "absent.json";
    const std::string why = " No such file or directory\n";
    struct Case {
        const char* message;
        std::function<double(PredictorMessages*)> call;
    };
    // The texts are compared character by character, down to one or two blanks before the
    // calculator's name. Code that changes a message has to change it here too.
    const Case cases[] = {
        {"Error opening JSON file Range",
         [&](PredictorMessages* m) {
             // The four figures are added up so that each case hands back a single number to
             // compare with 0.
             const auto r = calculate_predicted_range({.CWPON = true}, missing, m);
             return r.bottom_track_m + r.water_profile_m + r.first_bin_m + r.configured_m;
         }},
        {"Error getting the configuration file.  Range",
         [&](PredictorMessages* m) {
             // The inner function takes a complete set of parameters and defaults that were read
             // before. Reading the absent file reports nothing by itself: the failure travels
             // inside the PredictorDefaults object, and this function reports it in its own words.
             const auto r =
                 kelpra::engine::_calculate_predicted_range({.CWPON = true,
                                                             .CWPBB = 1,
                                                             .CWPBS = 1,
                                                             .CWPBN = 30,
                                                             .CWPBL = 0.5,
                                                             .CBTON = true,
                                                             .CBTBB = 1,
                                                             .SystemFrequency = 576000,
                                                             .BeamDiameter = 0.075,
                                                             .CyclesPerElement = 4,
                                                             .BeamAngle = 20,
                                                             .SpeedOfSound = 1490,
                                                             .CWPBB_LagLength = 0.5,
                                                             .BroadbandPower = true,
                                                             .Salinity = 35,
                                                             .Temperature = 10,
                                                             .XdcrDepth = 0},
                                                            PredictorDefaults::read(missing), m);
             return r.bottom_track_m + r.water_profile_m + r.first_bin_m + r.configured_m;
         }},
        {"Error getting the configuration file.  STD",
         [&](PredictorMessages* m) { return calculate_std({}, missing, m); }},
        {"Error getting the configuration file.  STD",
         [&](PredictorMessages* m) {
             // A narrowband setup takes nothing from the file for its figure, yet defaults that
             // could not be read still make the calculation fail.
             return kelpra::engine::_calculate_std({.CWPP = 1,
                                                    .CWPBS = 1,
                                                    .CWPBB_LagLength = 0.5,
                                                    .BeamAngle = 20,
                                                    .CWPBB = 0,
                                                    .SystemFrequency = 576000,
                                                    .SpeedOfSound = 1490,
                                                    .CyclesPerElement = 4,
                                                    .SNR = 30,
                                                    .Beta = 1,
                                                    .NbFudge = 1.4},
                                                   PredictorDefaults::read(missing), m);
         }},
        {"Error getting the configuration file.  MaxVelocity",
         [&](PredictorMessages* m) { return calculate_max_velocity({}, missing, m); }},
        {"Error opening predictor.JSON file.  Power",
         [&](PredictorMessages* m) { return calculate_power({}, missing, m); }},
        {"Error opening predictor.JSON file. Power",
         [&](PredictorMessages* m) { return calculate_burst_power({}, missing, m); }},
        {"Error opening predictor.JSON file",
         [&](PredictorMessages* m) {
             // An energy is given so that a result of 0 comes from the unreadable file and not
             // from there being nothing to supply.
             return calculate_number_batteries({.PowerUsage = 100}, missing, m);
         }},
        {"Error opening JSON file",
         [&](PredictorMessages* m) { return calculate_storage_amount({}, missing, m); }},
        {"Error opening JSON file",
         [&](PredictorMessages* m) { return calculate_burst_storage_amount({}, missing, m); }},
        {"Error opening JSON file",
         [&](PredictorMessages* m) { return calculate_ensemble_size({}, missing, m); }},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that the calculator really returned 0. Comparing the whole output
        // also proves that no second line was written.
        double result = -1;
        EXPECT_EQ(messages_of([&](PredictorMessages* m) { result = c.call(m); }), c.message + why);
        EXPECT_EQ(result, 0.0) << c.message;
    }
}

TEST(EngineConvention, MissingKeyFailsEvenWhenTheCallerGivesIt) {
    // The pair is a text to find and its replacement; an empty replacement removes the key from
    // the file.
    const auto no_cwpon = write_fixture({{"\"CWPON\": true,", ""}});
    // Filled with ones, so that zeros afterwards can only come from the failed call.
    PredictedRange r{1, 1, 1, 1};
    EXPECT_EQ(messages_of([&](PredictorMessages* m) {
                  r = calculate_predicted_range({.SystemFrequency = 576000, .CWPON = true},
                                                no_cwpon, m);
              }),
              "Error opening JSON file Range key DEFAULT/CWPON not found\n");
    EXPECT_EQ(r.bottom_track_m + r.water_profile_m + r.first_bin_m + r.configured_m, 0.0);

    // The power model looks the key up too, though it only passes it on.
    double e = 1;
    EXPECT_EQ(messages_of(
                  [&](PredictorMessages* m) { e = calculate_power({.CWPON = true}, no_cwpon, m); }),
              "Error opening predictor.JSON file.  Power key DEFAULT/CWPON not found\n");
    EXPECT_EQ(e, 0.0);

    // A calculator that does not take the key is not concerned.
    EXPECT_EQ(messages_of([&](PredictorMessages* m) { e = calculate_std({}, no_cwpon, m); }), "");
    // The variable was 0 after the failure above, so a positive value proves that this calculation
    // went through.
    EXPECT_GT(e, 0.0);
}

TEST(EngineConvention, MalformedFilesNameTheKeyPath) {
    struct Case {
        const char* what;
        std::string from, to;
        std::string line;
        // Blocks are read by the range model itself, after the public calculator.
        std::string message = "Error opening JSON file Range ";
    };
    // Each edit leaves valid JSON, so that the type or the absence of a key is at fault and not
    // the syntax. For "38000": 5 the former contents of the block move under a new key "x", which
    // keeps the braces in balance.
    const Case cases[] = {
        {"text for a number", "\"CWPBS\": 1.0", "\"CWPBS\": \"1.0\"",
         "key DEFAULT/CWPBS is not a number"},
        {"top-level text for a number", "\"Salinity\": 35", "\"Salinity\": \"salt\"",
         "key Salinity is not a number"},
        {"fraction for a count", "\"CWPBN\": 30", "\"CWPBN\": 30.5",
         "key DEFAULT/CWPBN is not a whole number"},
        {"text for a flag", "\"CBTON\": true", "\"CBTON\": \"yes\"",
         "key DEFAULT/CBTON is not a flag"},
        {"block key missing", "\"RANGE\": 50,", "", "key DEFAULT/1200000/RANGE not found",
         "Error getting the configuration file.  Range "},
        {"block not an object", "\"38000\": {", "\"38000\": 5, \"x\": {",
         "key DEFAULT/38000 is not an object", "Error getting the configuration file.  Range "},
        {"no DEFAULT", "\"DEFAULT\"", "\"DEFAULTS\"", "key DEFAULT not found"},
        // Every block's FREQ is read to find the band, whichever band holds the frequency.
        {"another block's FREQ not a number", "\"FREQ\": 20000", "\"FREQ\": \"low\"",
         "key DEFAULT/38000/FREQ is not a number", "Error getting the configuration file.  Range "},
    };
    for (const auto& c : cases) {
        const auto file = write_fixture({{c.from, c.to}});
        PredictedRange r{1, 1, 1, 1};
        EXPECT_EQ(messages_of([&](PredictorMessages* m) {
                      // This frequency selects block "1200000", which is why its missing RANGE is
                      // noticed.
                      r = calculate_predicted_range({.SystemFrequency = 1152000}, file, m);
                  }),
                  c.message + c.line + "\n")
            << c.what;
        EXPECT_EQ(r.first_bin_m, 0.0) << c.what;
    }

    // A file can be valid JSON and still have the wrong shape: here DEFAULT is a number, and below
    // the whole file is null.
    const auto not_object = write_file(R"({"DEFAULT": 5, "CEOUTPUT": "CVB"})");
    EXPECT_EQ(
        messages_of([&](PredictorMessages* m) { calculate_ensemble_size({}, not_object, m); }),
        "Error opening JSON file key DEFAULT is not an object\n");
    const auto bare_null = write_file("null");
    EXPECT_EQ(messages_of([&](PredictorMessages* m) { calculate_ensemble_size({}, bare_null, m); }),
              "Error opening JSON file the top level of the file is not an object\n");
    const auto broken = write_file("{\"CEOUTPUT\": \"CVB\",, }");
    const std::string out =
        messages_of([&](PredictorMessages* m) { calculate_ensemble_size({}, broken, m); });
    // What the parser says about bad syntax is its own wording, so only the start of the message
    // is compared, and the count of line ends makes sure that it stays a single line.
    EXPECT_EQ(out.rfind("Error opening JSON file ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

// A block's constants are read only when a frequency selects that block: a broken constant
// elsewhere changes no figure and says nothing, while in the selected block it fails.
TEST(EngineConvention, OnlyTheSelectedBlocksConstantsAreRead) {
    // The edit drops SAMPLING but keeps FREQ, because the search for the band reads the FREQ of
    // every block and would fail for all three cases without it.
    const std::string low_block = "\"38000\": {\"FREQ\": 20000, \"SAMPLING\": 0.25";
    const auto broken_low = write_fixture({{low_block, "\"38000\": {\"FREQ\": 20000"}});
    const auto intact = write_fixture();
    struct Case {
        const char* what;
        double frequency_hz;
        std::string message;  // empty: the same figures as the intact file
    };
    const Case cases[] = {
        {"the highest block", 1152000, ""},
        {"a middle block", 307200, ""},
        {"the broken block itself", 38400,
         "Error getting the configuration file.  Range key DEFAULT/38000/SAMPLING not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PredictionParams p{.SystemFrequency = c.frequency_hz};
        PredictedRange r;
        EXPECT_EQ(messages_of([&](PredictorMessages* m) {
                      r = calculate_predicted_range(p, broken_low, m);
                  }),
                  c.message);
        if (c.message.empty()) {
            const PredictedRange want = calculate_predicted_range(p, intact);
            // The same block is used with the same constants, so the figures must be equal to the
            // last bit. The positive reach below rules out that two zeros were compared.
            EXPECT_EQ(r.water_profile_m, want.water_profile_m);
            EXPECT_EQ(r.bottom_track_m, want.bottom_track_m);
            EXPECT_GT(r.water_profile_m, 0.0);
        } else {
            EXPECT_EQ(r.water_profile_m, 0.0);
        }
    }
}

TEST(EngineConvention, FlagsInTheFileMayBeNumbers) {
    // A number counts as true unless it is 0, so 2 switches bottom track on. The calls pass no
    // parameters, which leaves the decision to the file.
    const auto numeric = write_fixture({{"\"CBTON\": true", "\"CBTON\": 2"}});
    const auto off = write_fixture({{"\"CBTON\": true", "\"CBTON\": 0"}});
    EXPECT_GT(calculate_predicted_range({}, numeric).bottom_track_m, 0.0);
    EXPECT_EQ(calculate_predicted_range({}, off).bottom_track_m, 0.0);
}

TEST(EngineConvention, UndefinedFormulasGiveZeroNeverNanOrInf) {
    // XMIT_W, XMIT_V and UF are 0 in the fixture. They get values here so that terms multiplied by
    // them do not vanish and hide a NaN or an infinity.
    const auto file = write_fixture({{"\"XMIT_W\": 0, \"XMIT_V\": 0, \"UF\": 0",
                                      "\"XMIT_W\": 10, \"XMIT_V\": 40, \"UF\": 1000"}});
    struct Case {
        const char* what;
        PredictionParams p;
    };
    const Case cases[] = {
        {"no cycles per element", {.CyclesPerElement = 0}},
        {"beam angle 90", {.BeamAngle = 90}},
        {"broadband, SNR 0", {.CWPBB = 1, .SNR = 0}},
        {"no correlation", {.CWPBB = 4, .Beta = 0}},
        {"diameter 0", {.BeamDiameter = 0}},
        {"negative diameter", {.BeamDiameter = -0.075}},
        {"frequency 0", {.SystemFrequency = 0}},
        {"negative frequency", {.SystemFrequency = -576000}},
        {"bin size 0", {.CWPBS = 0}},
        {"negative bin size", {.CWPBS = -1}},
        {"speed of sound 0", {.SpeedOfSound = 0}},
    };
    for (const auto& c : cases) {
        const std::string out = messages_of([&](PredictorMessages* m) {
            // Each setup goes through the range, accuracy and power calculators, whichever of them
            // the odd value concerns. Such a value is no failure of the file, so nothing may be
            // reported either.
            const auto r = calculate_predicted_range(c.p, file, m);
            for (double v : {r.bottom_track_m, r.water_profile_m, r.first_bin_m, r.configured_m,
                             calculate_std(c.p, file, m), calculate_max_velocity(c.p, file, m),
                             calculate_power(c.p, file, m), calculate_burst_power(c.p, file, m)}) {
                EXPECT_TRUE(std::isfinite(v)) << c.what;
            }
        });
        EXPECT_EQ(out, "") << c.what;
    }
    // Where the figure is undefined it is 0.
    EXPECT_EQ(calculate_max_velocity({.BeamAngle = 90, .CWPBB = 0}, file), 0.0);
    EXPECT_EQ(calculate_std({.CWPBB = 4, .Beta = 0}, file), 0.0);
    EXPECT_EQ(calculate_std({.BeamAngle = 90, .CWPBB = 0}, file), 0.0);
    // Bin size and diameter are both 0 here, which leaves neither water profile nor bottom track a
    // defined gain.
    const auto r = calculate_predicted_range({.CWPBS = 0, .BeamDiameter = 0}, file);
    EXPECT_EQ(r.water_profile_m, 0.0);
    EXPECT_EQ(r.bottom_track_m, 0.0);
}

TEST(EngineGeometry, SampleCountsTruncateAndLagsRoundUpToEven) {
    // 1000 samples a second along a vertical axis at 2000 m/s: one sample per metre, so the
    // lag and bin lengths in metres read directly as samples.
    const FreqBlock block{.SAMPLING = 2, .CPE = 2};
    struct Case {
        const char* what;
        const FreqBlock* block;
        double cycles_per_element, lag_m, bin_m;
        double lag, bin, repeats;
    };
    // The repeats are one more than the whole lags that fit into the bin, and at least 2: 10 / 2
    // gives 5 and so 6, 10 / 4 gives 2 and so 3, and 3 / 4 gives 0 and so 2. A lag of 0 samples
    // has 0 repeats instead of a division by zero.
    const Case cases[] = {
        {"lag under one sample", &block, 4, 0.9, 10, 0, 10, 0},
        {"one sample goes up to two", &block, 4, 1.0, 10, 2, 10, 6},
        {"two stays two", &block, 4, 2.5, 10.9, 2, 10, 6},
        {"three goes up to four; 10 / 4 repeats 3", &block, 4, 3.9, 10, 4, 10, 3},
        {"3 bin samples, lag 4: at least 2 repeats", &block, 4, 4, 3, 4, 3, 2},
        {"no block", nullptr, 4, 4, 10, 0, 0, 0},
        {"no cycles per element: not sampled", &block, 0, 4, 10, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // SAMPLING x CPE / CyclesPerElement = 1 sample per cycle at 1000 Hz.
        const auto g = sampling_geometry({.SystemFrequency = 1000,
                                          .block = c.block,
                                          .CyclesPerElement = c.cycles_per_element,
                                          .BeamAngle = 0,
                                          .SpeedOfSound = 2000,
                                          .CWPBB_LagLength = c.lag_m,
                                          .CWPBS = c.bin_m});
        // The counts are held as doubles but are whole numbers, so they are compared exactly.
        EXPECT_EQ(g.lagSamples, c.lag) << c.what;
        EXPECT_EQ(g.binSamples, c.bin) << c.what;
        EXPECT_EQ(g.codeRepeats, c.repeats) << c.what;
    }
}

TEST(EngineConvention, SpeedOfSoundDefaultsByCalculator) {
    // The fixture holds 1500 m/s at the top level and 1490 m/s under DEFAULT: the accuracy
    // model takes the latter, every other calculator the former. Boot power makes the
    // bottom-track receive energy follow the range, and so the speed of sound.
    const auto file = write_fixture({{"\"SystemBootPower\": 0", "\"SystemBootPower\": 1"}});
    struct Case {
        const char* what;
        std::function<double(PredictionParams)> call;
        double own_default, other;
    };
    const Case cases[] = {
        {"velocity standard deviation", [&](auto p) { return calculate_std(p, file); }, 1490, 1500},
        {"maximum velocity", [&](auto p) { return calculate_max_velocity(p, file); }, 1500, 1490},
        {"first bin", [&](auto p) { return calculate_predicted_range(p, file).first_bin_m; }, 1500,
         1490},
        {"power", [&](auto p) { return calculate_power(p, file); }, 1500, 1490},
    };
    for (const auto& c : cases) {
        bool depends_on_speed = false;
        // Both pulse types are tried because a figure may depend on the speed of sound in only one
        // of them: the narrowband first bin and maximum velocity do not use it.
        for (int type : {0, 1}) {
            const PredictionParams p{.CWPBS = 2, .CWPBB_LagLength = 1, .CWPBB = type};
            PredictionParams own = p, other = p;
            own.SpeedOfSound = c.own_default;
            other.SpeedOfSound = c.other;
            // Leaving the speed out must equal giving the calculator's own default. That would
            // also hold for a calculator that ignores the speed, so at least one type has to give
            // another figure for the other default.
            EXPECT_EQ(c.call(p), c.call(own)) << c.what << ", type " << type;
            depends_on_speed |= c.call(own) != c.call(other);
        }
        EXPECT_TRUE(depends_on_speed) << c.what;
    }
}

TEST(EngineRange, ReachTermsOfThePulseModes) {
    // Fixture blocks: BIN 2 m, BEAM_ANGLE 20, NB_PROFILE_REF 5. Figures relative to a
    // broadband setup, so that they do not depend on the absorption or the gain.
    const auto quiet = write_fixture();
    // The block constant XMIT_W is 0 in the plain fixture. Only the cases that need transmit power
    // use this file, while the reference run stays with the quiet one, so their gains include the
    // effect of the file.
    const auto loud = write_fixture({{"\"XMIT_W\": 0", "\"XMIT_W\": 10"}});
    const PredictionParams base{
        .CWPBB_LagLength = 0.5, .BeamAngle = 20, .CWPBB = 1, .SystemFrequency = 576000, .CBTBB = 1};
    const auto bb = calculate_predicted_range(base, quiet);
    // Doubling a power ratio is 3.0103 dB, the step from which the expected gains below are built.
    const double db2 = 10 * std::log10(2.0);
    struct Case {
        const char* what;
        std::function<void(PredictionParams&)> change;
        std::filesystem::path file;
        double bt_gain, wp_gain;
    };
    // With BIN at 2 m, 30 bins are 60 m and 5 bins are 10 m. Twice the bin size adds 3.0103 dB,
    // worth 6.02 m of water profile, and bottom track gains twice that, 12.04 m. Twice the
    // diameter is four times the area, so both gains double again.
    const Case cases[] = {
        {"narrowband long-range bottom track: 30 bins further", [](auto& p) { p.CBTBB = 0; }, quiet,
         60, 0},
        {"narrowband profile: NB_PROFILE_REF bins further", [](auto& p) { p.CWPBB = 0; }, quiet, 0,
         10},
        {"narrowband with transmit power: 1 m more", [](auto& p) { p.CWPBB = 0; }, loud, 0, 11},
        {"coded, lag of 2 samples, broadband power: 1 - 3.0103 x BIN",
         [](auto& p) {
             // At this lag the code has 2 samples, and the full broadband power brings the
             // expected change to 1 - 6.02 = -5.02 m: the reach becomes shorter than that of the
             // reference run.
             p.CWPBB_LagLength = 0.005;
             p.BroadbandPower = true;
         },
         loud, 0, 1.0 + 10 * std::log10(0.5) * 2},
        // Each dB of gain over the block's reference is worth BIN metres.
        {"twice the bin size: 3 dB", [](auto& p) { p.CWPBS = 2.0; }, quiet, 4 * db2, 2 * db2},
        {"twice the diameter: 6 dB", [](auto& p) { p.BeamDiameter = 0.15; }, quiet, 8 * db2,
         4 * db2},
        {"twice the cycles per element: 3 dB", [](auto& p) { p.CyclesPerElement = 8; }, quiet,
         4 * db2, 2 * db2},
        {"coded, lag under a sample: full power, 1 m more",
         [](auto& p) { p.CWPBB_LagLength = 0.001; }, loud, 0, 1.0},
    };
    for (const auto& c : cases) {
        // Each case changes its own copy of the reference setup, so no change carries over to the
        // next row.
        PredictionParams p = base;
        c.change(p);
        const auto r = calculate_predicted_range(p, c.file);
        EXPECT_NEAR(r.bottom_track_m - bb.bottom_track_m, c.bt_gain, 1e-9) << c.what;
        EXPECT_NEAR(r.water_profile_m - bb.water_profile_m, c.wp_gain, 1e-9) << c.what;
    }
    // Both reaches scale with cos(beam angle) / cos(BEAM_ANGLE).
    PredictionParams wide = base;
    // The reference run has a beam angle of 20 degrees, equal to the blocks' BEAM_ANGLE, so its
    // own factor is 1. At 30 degrees both reaches shrink to 0.8660 / 0.9397, about 0.92 of it.
    wide.BeamAngle = 30;
    const auto w = calculate_predicted_range(wide, quiet);
    const double scale =
        std::cos(30 / 180.0 * std::numbers::pi) / std::cos(20 / 180.0 * std::numbers::pi);
    EXPECT_NEAR(w.bottom_track_m, bb.bottom_track_m * scale, 1e-9);
    EXPECT_NEAR(w.water_profile_m, bb.water_profile_m * scale, 1e-9);
}
