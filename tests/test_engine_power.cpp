/*
 * Checks the instrument planning calculators (energy, batteries, data amount, predicted range)
 * against figures worked out by hand. Most tests write a predictor.json in which the instrument
 * powers are zero, switch on the one term they look at through text edits, and pass that path
 * along with a PredictionParams. A field left unset there falls back to the file, so each test
 * sets just what matters to it. Results are chained as a caller would do it: range feeds the
 * bottom-track energy, energy feeds the battery count, ensemble size feeds storage. The
 * calibration tests and the guard tests use the default constants instead and check plausible
 * bounds or signs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "ADCP/Subsystem.h"
#include "test_engine_fixture.h"

using namespace kelpra;

// A frequency of 500 lies below the lowest band in the fixture, so no transmit block applies. 1/24
// day at a 1 s interval gives 3600 ensembles, and 3600 x 1 s x 3.8 W / 3600 = 3.8 Wh.
TEST(EnginePower, ReceiverPowerByBeamCount) {
    // No band: the receiver listens the whole interval. One hour of 1 s ensembles then
    // costs exactly the receiver power in watt-hours.
    const auto file = write_fixture();
    // Only 5 and 8 beams have a receiver power of their own here. The 6 and 1 beam rows pin the
    // fallback to the 4-beam value, so a new beam count must not be interpolated.
    const struct {
        int beams;
        double watts;
    } cases[] = {{4, 3.8}, {5, 4.3}, {6, 3.8}, {8, 5.0}, {1, 3.8}};
    for (const auto& c : cases) {
        const double e = calculate_power({.SystemFrequency = 500,
                                          .CBTON = false,
                                          .CEI = 1,
                                          .DeploymentDuration = 1.0 / 24,
                                          .Beams = c.beams},
                                         file);
        EXPECT_NEAR(e, c.watts, 1e-12) << c.beams << " beams";
    }
}

// One day of 1 h ensembles is 24 ensembles. The 3600 W boot power cancels the 3600 s per hour,
// which leaves pings x seconds of listening as watt-hours.
TEST(EnginePower, BottomTrackPingsPerEnsemble) {
    // Only the bottom-track receive term is left: no bins, no time between pings, 1 h
    // ensembles, boot power 3600 W, so the energy is pings x 0.0015 s/m x range.
    const auto file = write_fixture({{"\"SystemBootPower\": 0", "\"SystemBootPower\": 3600"}});
    const PredictionParams base{.SystemFrequency = 576000,
                                .CWPBN = 0,
                                .CBTON = true,
                                .CEI = 3600,
                                .DeploymentDuration = 1,
                                .CWPTBP = 0};
    // The expected energy is built from the range model's own result for the same parameters, so
    // this test keeps holding when the range constants are retuned.
    const double range = calculate_predicted_range(base, file).bottom_track_m;
    // With a range of zero the expected energies would all be zero and the loop would prove
    // nothing, so the test stops here.
    ASSERT_GT(range, 0);
    const struct {
        int cwpp;
        double pings;
    } cases[] = {{0, 1}, {9, 1}, {15, 2}, {25, 2}, {35, 4}, {500, 50}};
    // One bottom-track ping goes with about ten water pings, rounded half to even and never below
    // one: 15 gives 1.5 and so 2, 25 gives 2.5 and also 2, 35 gives 3.5 and so 4, while 0 and 9
    // are lifted to or rounded to 1.
    for (const auto& c : cases) {
        PredictionParams p = base;
        p.CWPP = c.cwpp;
        EXPECT_NEAR(calculate_power(p, file), 24 * c.pings * 0.0015 * range, 1e-9) << c.cwpp;
    }
    PredictionParams off = base;
    off.CBTON = false;
    // Exact zero proves that the base setup holds no other energy term, which the expected values
    // above depend on.
    EXPECT_EQ(calculate_power(off, file), 0.0);
}

// Boot power of 1 W over a wake-up of 3600 s makes the energy in watt-hours equal to the number of
// wake-ups, so the results read as counts.
TEST(EnginePower, WakeUpsAndZeroInterval) {
    const auto file = write_fixture({{"\"SystemBootPower\": 0", "\"SystemBootPower\": 1"},
                                     {"\"SystemWakeupTime\": 0", "\"SystemWakeupTime\": 3600"}});
    // One wake-up costs 1 Wh here; nothing else draws power outside a band.
    const PredictionParams base{.SystemFrequency = 500,
                                .CWPBN = 0,
                                .CBTON = false,
                                .DeploymentDuration = 1,
                                .Beams = 4,
                                .CWPTBP = 0.1};
    // Returns the energy without its receive part. For a 3.2 s interval and one ping there are
    // 86400 / 3.2 = 27000 ensembles, and 27000 x 3.2 x 3.8 / 3600 = 91.2 Wh is taken out. An
    // interval of 0 must be handled apart to avoid dividing by it.
    const auto energy = [&](double cei, double tbp, int pings) {
        PredictionParams p = base;
        p.CEI = cei;
        p.CWPTBP = tbp;
        p.CWPP = pings;
        // Take the receive term (CEI x 3.8 W per ensemble and ping) out again.
        const double ensembles = cei == 0 ? 0 : std::nearbyint(86400 / cei);
        return calculate_power(p, file) - cei * 3.8 * ensembles * pings / 3600;
    };
    EXPECT_NEAR(energy(0, 0.1, 1), 1, 1e-9);        // no ensembles: one wake-up
    // An interval of exactly 3.0 s still counts as continuous, while 3.2 s in the next check lets
    // the instrument sleep between ensembles. Moving the comparison from inclusive to strict would
    // turn this 1 into 28800.
    EXPECT_NEAR(energy(3.0, 0.1, 1), 1, 1e-9);      // continuous pinging: one wake-up
    EXPECT_NEAR(energy(3.2, 0.1, 1), 27000, 1e-6);  // one per ensemble
    // The 3.5 s between pings is long enough to sleep as well, so both pings of the 27000
    // ensembles wake the instrument: 2 x 27000 = 54000.
    EXPECT_NEAR(energy(3.2, 3.5, 2), 54000, 1e-6);  // one per ping
    // Waking up through the key SystemWakeupTime, overridden only by SystemWakeUpTime.
    PredictionParams p = base;
    // With no ensembles a single wake-up remains, so the result shows the override directly: 7200
    // s at 1 W is 2 Wh, where the file's 3600 s would give 1 Wh.
    p.CEI = 0;
    p.SystemWakeUpTime = 7200;
    EXPECT_NEAR(calculate_power(p, file), 2, 1e-9);
}

// Sleep and leakage run with the clock, so the total must not depend on how the deployment is cut
// into bursts. The standard calculation serves as the reference for the burst one.
TEST(EnginePower, BurstChargesSleepAndLeakageForItsOwnInterval) {
    // Sleep and capacitor leakage only: no ensembles in a burst and nothing else drawing power.
    const auto file = write_fixture({{"\"SystemSleepPower\": 0", "\"SystemSleepPower\": 0.01"},
                                     {"\"XMIT_V\": 0, \"UF\": 0", "\"XMIT_V\": 40, \"UF\": 5000"}});
    const PredictionParams standard{
        .SystemFrequency = 576000, .CBTON = false, .CEI = 0, .DeploymentDuration = 2};
    const double days = calculate_power(standard, file);
    // Leakage energy per hour from the edited XMIT_V of 40 and UF of 5000: the root is sqrt(0.4),
    // about 0.632, which gives roughly 0.0000987 Wh. Over 48 hours, with 0.01 W of sleep, the
    // total is about 0.485 Wh.
    const double leakage_per_hour = 1.3 * 40 * 1e-6 * 3.0 * std::sqrt(2e-6 * 5000 * 40);
    EXPECT_NEAR(days, 48 * (0.01 + leakage_per_hour), 1e-12);

    // Two days hold 288 bursts of 600 s or 48 bursts of 3600 s, 48 hours either way. Charging a
    // full hour per burst would pass for 3600 s but give six times too much for 600 s.
    for (double interval : {600.0, 3600.0}) {
        PredictionParams burst = standard;
        burst.CEI = 10;
        burst.CBI = true;
        burst.CBI_BurstInterval = interval;
        // No ensembles per burst keeps the ping terms at zero even though CEI is 10 here.
        burst.CBI_NumEns = 0;
        EXPECT_NEAR(calculate_burst_power(burst, file), days, 1e-12) << interval << " s";
    }
    // The default hourly burst keeps the figure of one hour per burst: 48 bursts in 2 days.
    EXPECT_DOUBLE_EQ(calculate_burst_power({.SystemFrequency = 576000,
                                            .CBTON = false,
                                            .CEI = 10,
                                            .DeploymentDuration = 2,
                                            .CBI = true,
                                            .CBI_BurstInterval = 3600,
                                            .CBI_NumEns = 0},
                                           file),
                     48 * (0.01 + 1.3 * 40 * 1e-6 * (3.0 * std::sqrt(2e-6 * 5000 * 40))));
    // A burst interval of zero would mean dividing by zero when counting bursts; the function
    // answers with exactly 0 instead.
    EXPECT_EQ(calculate_burst_power({.CBI_BurstInterval = 0}, file), 0.0);
}

// A battery yields about 440 x 0.85 = 374 Wh, and 30754.86 / 374 is about 82.23. The
// self-discharge over 30 days moves the count by less than the tolerance. Counts stay fractional:
// 65.1 / 374 is 0.174, not one whole battery.
TEST(EngineBatteries, CountsAndUnusableBatteries) {
    const auto file = write_fixture();
    const PredictionParams alkaline{.DeploymentDuration = 30,
                                    .PowerUsage = 30754.86,
                                    .BatteryCapacity = 440,
                                    .BatteryDerate = 0.85,
                                    .BatterySelfDischarge = 0.05};
    EXPECT_NEAR(calculate_number_batteries(alkaline, file), 82.23, 5e-3);
    PredictionParams small = alkaline;
    small.PowerUsage = 65.1;
    EXPECT_NEAR(calculate_number_batteries(small, file), 0.174, 5e-4);
    PredictionParams none = alkaline;
    // Clears the optional, and the fixture has no such key to fall back on. A missing energy
    // figure then counts as no batteries.
    none.PowerUsage.reset();
    EXPECT_EQ(calculate_number_batteries(none, file), 0.0);

    PredictionParams drained = alkaline;
    // So large a self-discharge eats more than the derated capacity, so the division would give a
    // negative count.
    drained.BatterySelfDischarge = 1e6;
    // Starts at 1 so that the 0 checked below must have come from the calculator and not from the
    // initial value.
    double n = 1;
    EXPECT_EQ(messages_of(
                  [&](PredictorMessages* m) { n = calculate_number_batteries(drained, file, m); }),
              "The usable energy per battery is not positive\n");
    EXPECT_EQ(n, 0.0);
}

TEST(EngineStorage, EnsembleSizesAndAmounts) {
    const auto file = write_fixture();
    const PredictionParams all_on{};  // the fixture turns every data set on
    // The seven flags named here are off and the other eight come from the fixture as true, so the
    // size must be the sum of just those eight data sets.
    const PredictionParams mixed{.IsE0000002 = false,
                                 .IsE0000004 = false,
                                 .IsE0000007 = false,
                                 .IsE0000009 = false,
                                 .IsE0000011 = false,
                                 .IsE0000013 = false,
                                 .IsE0000015 = false};
    // Every flag has to be written out as false, because one left out would take the fixture's
    // true.
    const PredictionParams all_off{.IsE0000001 = false,
                                   .IsE0000002 = false,
                                   .IsE0000003 = false,
                                   .IsE0000004 = false,
                                   .IsE0000005 = false,
                                   .IsE0000006 = false,
                                   .IsE0000007 = false,
                                   .IsE0000008 = false,
                                   .IsE0000009 = false,
                                   .IsE0000010 = false,
                                   .IsE0000011 = false,
                                   .IsE0000012 = false,
                                   .IsE0000013 = false,
                                   .IsE0000014 = false,
                                   .IsE0000015 = false};
    // Turns on one flag alone; the size must stay at the 36 bytes found with all flags off.
    PredictionParams nmea_only = all_off;
    nmea_only.IsE0000011 = true;
    struct Case {
        const char* what;
        PredictionParams flags;
        const char* format;
        int bins, beams;
        double size;
    };
    // PD0 sizes follow 231 + 5 x bins x beams: 30 bins and 4 beams give 831, 1 bin and 1 beam 236,
    // 200 bins 4231. For CVB with all sets on and 4 beams, each bin adds 112 bytes: 4696 + 170 x
    // 112 = 23736.
    const Case cases[] = {
        {"CVB, all on", all_on, "CVB", 30, 4, 4696},
        {"CVB, mixed", mixed, "CVB", 30, 4, 2760},
        {"PD0 ignores the flags", mixed, "PD0", 30, 4, 831},
        {"PD0, all on", all_on, "PD0", 30, 4, 831},
        {"CVB, nothing", all_off, "CVB", 30, 4, 36},
        {"CVB, NMEA not counted", nmea_only, "CVB", 30, 4, 36},
        {"CVB, 1 bin 1 beam", all_on, "CVB", 1, 1, 1088},
        {"PD0, 1 bin 1 beam", all_on, "PD0", 1, 1, 236},
        {"CVB, 200 bins", all_on, "CVB", 200, 4, 23736},
        {"PD0, 200 bins", all_on, "PD0", 200, 4, 4231},
        {"any other text is PD0", all_on, "", 30, 4, 831},
    };
    for (const auto& c : cases) {
        PredictionParams p = c.flags;
        p.CEOUTPUT = c.format;
        p.CWPBN = c.bins;
        p.Beams = c.beams;
        EXPECT_EQ(calculate_ensemble_size(p, file), c.size) << c.what;
        // 30 days at one ensemble a second are 30 x 86400 = 2592000 ensembles, each of the size
        // just checked.
        p.DeploymentDuration = 30;
        p.CEI = 1;
        EXPECT_EQ(calculate_storage_amount(p, file), 2592000 * c.size) << c.what;
    }
    // 2592000 x 4696 = 12172032000 bytes. Divided by 1024 three times that is 11.34, so the unit
    // steps are 1024; steps of 1000 would print 12.2.
    EXPECT_EQ(bytes_2_human_readable(calculate_storage_amount(
                  {.CWPBN = 30, .CEI = 1, .DeploymentDuration = 30, .Beams = 4, .CEOUTPUT = "CVB"},
                  file)),
              "11.3 GB");

    // Burst: PD0, 1024 ensembles every hour for 2 days is 48 bursts.
    EXPECT_EQ(calculate_burst_storage_amount({.CWPBN = 30,
                                              .DeploymentDuration = 2,
                                              .Beams = 4,
                                              .CBI_BurstInterval = 3600,
                                              .CBI_NumEns = 1024,
                                              .CEOUTPUT = "PD0"},
                                             file),
              40845312.0);
    EXPECT_EQ(calculate_burst_storage_amount({.CBI_BurstInterval = 0}, file), 0.0);
    // 2.5 and 1.5 ensembles in a day both round to 2; no interval, no ensembles.
    for (double cei : {34560.0, 57600.0}) {
        // Only rounding half to even gives 2 for both intervals: rounding halves up would give 3
        // and 2, cutting off would give 2 and 1.
        EXPECT_EQ(
            calculate_storage_amount(
                {.CWPBN = 30, .CEI = cei, .DeploymentDuration = 1, .Beams = 4, .CEOUTPUT = "PD0"},
                file),
            2 * 831.0)
            << cei;
    }
    EXPECT_EQ(calculate_storage_amount({.CEI = 0}, file), 0.0);
}

// Reads the real constants rather than the fixture, so the limits are wide bands that catch a
// wrong order of magnitude but leave room for tuning.
TEST(EngineCalibration, ShippedFileGivesRealisticRanges) {
    // Default broadband setups of each subsystem frequency with the shipped constants.
    const struct {
        const char* code;
        double bin, diameter, wp_min, wp_max;
    } cases[] = {
        {"2", 1, 0.05, 15, 25},    {"3", 2, 0.075, 45, 70},    {"4", 4, 0.075, 100, 170},
        {"D", 8, 0.075, 200, 350}, {"E", 16, 0.075, 400, 700},
    };
    for (const auto& c : cases) {
        const PredictionParams p{.CWPBS = c.bin,
                                 .CWPBB_LagLength = 0.5,
                                 .BeamAngle = 20,
                                 .CWPBB = 1,
                                 .SystemFrequency = ss_frequency(c.code),
                                 .SpeedOfSound = 1490,
                                 .CWPON = true,
                                 .CBTON = true,
                                 .BeamDiameter = c.diameter,
                                 .Salinity = 35,
                                 .Temperature = 10};
        std::string out;
        // The lambda carries the range out of the message capture, so one call supplies both the
        // figures and the messages to check.
        const auto r = [&] {
            PredictedRange got;
            out = messages_of([&](PredictorMessages* m) {
                got = calculate_predicted_range(p, predictor_json_path(), m);
            });
            return got;
        }();
        // Ordinary setups must run without a single message, which also shows that the file was
        // found and its values were accepted.
        EXPECT_EQ(out, "") << c.code;
        EXPECT_GE(r.water_profile_m, c.wp_min) << c.code;
        EXPECT_LE(r.water_profile_m, c.wp_max) << c.code;
        // Ties the two ranges to each other: a profile of 100 m needs a bottom-track range between
        // 160 m and 240 m. A change that shifts only one of them fails here even when the limits
        // above still hold.
        EXPECT_GE(r.bottom_track_m, 1.6 * r.water_profile_m) << c.code;
        EXPECT_LE(r.bottom_track_m, 2.4 * r.water_profile_m) << c.code;
        EXPECT_GT(calculate_std(p), 0) << c.code;
        EXPECT_GT(calculate_max_velocity(p), 0) << c.code;
    }
}

TEST(EngineCalibration, ShippedFileGivesRealisticEnergy) {
    // 600 kHz, four beams, one ping a second for 30 days: a handful of alkaline packs.
    const PredictionParams continuous{.CWPP = 1,
                                      .SystemFrequency = 576000,
                                      .CBTON = false,
                                      .CEI = 1,
                                      .DeploymentDuration = 30,
                                      .Beams = 4};
    const double energy = calculate_power(continuous);
    // The duration is passed again because the battery count needs it for self-discharge. Derating
    // and discharge are left to the default file.
    const double packs = calculate_number_batteries(
        {.DeploymentDuration = 30, .PowerUsage = energy, .BatteryCapacity = 440});
    EXPECT_GT(packs, 3);
    EXPECT_LT(packs, 12);
    // A moored setup, 30 pings every 10 minutes: well under one pack.
    const double moored = calculate_power({.CWPP = 30,
                                           .SystemFrequency = 576000,
                                           .CBTON = false,
                                           .CEI = 600,
                                           .DeploymentDuration = 30,
                                           .Beams = 4,
                                           .CWPTBP = 0.5});
    EXPECT_GT(moored, 10);
    // The limit is half a derated pack: 0.5 x 440 x 0.85 = 187 Wh.
    EXPECT_LT(moored, 0.5 * 440 * 0.85);
}

TEST(EnginePower, TransmitAndReceiveTerms) {
    // Transmit power on, no leakage, nothing else drawing: one hour of 1 s single pings
    // costs the receiver 3.8 Wh (listening the whole interval) plus the transmit term.
    const auto file = write_fixture({{"\"XMIT_W\": 0", "\"XMIT_W\": 10"}});
    const PredictionParams base{.CWPP = 1,
                                .CWPBB_LagLength = 0.5,
                                .CWPBB = 1,
                                .SystemFrequency = 576000,
                                .CBTON = false,
                                .CEI = 1,
                                .DeploymentDuration = 1.0 / 24,
                                .Beams = 4};
    // Each case works on a fresh copy of the base, so changes from one case cannot leak into the
    // next.
    const auto energy = [&](auto&& change) {
        PredictionParams p = base;
        change(p);
        return calculate_power(p, file);
    };
    const double coded = energy([](auto&) {});
    // The table below compares against this value, so it first has to be shown that a transmit
    // term is really present above the receiver's 3.8 Wh.
    EXPECT_GT(coded, 3.8 + 1e-6);
    struct Case {
        const char* what;
        // Each lambda has a type of its own; std::function lets them share one table.
        std::function<void(PredictionParams&)> change;
        double expected;
    };
    // The frequency 400000 is a FREQ limit in the fixture and gets no transmit energy, so the
    // limit itself belongs to no band. In the last two rows the tiny lag removes the transmit
    // term, leaving the receiver alone: 3.8 Wh, or 7.6 Wh when doubled.
    const Case cases[] = {
        {"water profile off changes nothing", [](auto& p) { p.CWPON = false; }, coded},
        {"lag under one sample: no transmit", [](auto& p) { p.CWPBB_LagLength = 0.001; }, 3.8},
        {"band edge: no transmit", [](auto& p) { p.SystemFrequency = 400000; }, 3.8},
        {"receiver doubles above 700 kHz only",
         [](auto& p) {
             p.SystemFrequency = 750000;
             p.CWPBB_LagLength = 0.001;
         },
         7.6},
        {"650 kHz: receiver not doubled",
         [](auto& p) {
             p.SystemFrequency = 650000;
             p.CWPBB_LagLength = 0.001;
         },
         3.8},
    };
    for (const auto& c : cases) EXPECT_NEAR(energy(c.change), c.expected, 1e-12) << c.what;

    // Narrowband transmits one bin at full power whatever BroadbandPower says: 3600 pings
    // of 4 beams at 10 W, plus 3 % of it to charge the capacitors.
    const FreqBlock block{.SAMPLING = 0.25, .CPE = 4};
    // Repeats the inputs the calculator takes from the fixture. The speed of sound is the file's
    // top-level 1500, not the 1490 under DEFAULT; with the other value the pulse length would no
    // longer match.
    const auto g = sampling_geometry({.SystemFrequency = 576000,
                                      .block = &block,
                                      .CyclesPerElement = 4,
                                      .BeamAngle = 20,
                                      .SpeedOfSound = 1500,
                                      .CWPBB_LagLength = 0.5,
                                      .CWPBS = 1.0});
    const double nb_on = energy([](auto& p) {
        p.CWPBB = 0;
        p.BroadbandPower = true;
    });
    // The 3600 pings cancel the 3600 s per hour, so the pulse length in seconds x 10 W x 4 beams
    // is already in watt-hours. The factor 1.03 covers the pulse and its charging loss.
    EXPECT_NEAR(nb_on, 3.8 + 1.03 * (g.binSamples / g.sampleRate * 10 * 4), 1e-12);
    // Compared exactly, since the switch must not enter the narrowband calculation at all.
    EXPECT_EQ(nb_on, energy([](auto& p) {
                  p.CWPBB = 0;
                  p.BroadbandPower = false;
              }));
}

TEST(EnginePower, BottomTrackReceiveDoublesAbove600kHz) {
    // Only the bottom-track receive term differs between bottom track on and off.
    const auto file = write_fixture({{"\"SystemBootPower\": 0", "\"SystemBootPower\": 3600"}});
    // 650000 lies between two thresholds: bottom-track listening is already doubled there, while
    // the main receiver doubles only above 700 kHz. Merging the two limits would break this test
    // or the one before it.
    for (const auto& [frequency, mult] : {std::pair{576000.0, 1.0}, std::pair{650000.0, 2.0}}) {
        PredictionParams p{.CWPP = 1,
                           .SystemFrequency = frequency,
                           .CWPBN = 0,
                           .CBTON = true,
                           .CEI = 3600,
                           .DeploymentDuration = 1,
                           .CWPTBP = 0};
        // The range depends on the frequency, so it is worked out anew for each one, and before
        // bottom track is switched off.
        const double range = calculate_predicted_range(p, file).bottom_track_m;
        const double on = calculate_power(p, file);
        p.CBTON = false;
        EXPECT_NEAR(on - calculate_power(p, file), 24 * 0.0015 * range * mult, 1e-9) << frequency;
    }
}

TEST(EngineCounts, ExactHalvesFollowTheWrittenOrder) {
    // A fifth of a day at 34560 s: days x 24 x 3600 / CEI is just above one half (one
    // ensemble), days x 3600 x 24 / interval exactly one half (no burst).
    const auto file = write_fixture();
    // In floating point 0.2 x 24 comes out slightly above 4.8, which pushes the first count over
    // one half, while 0.2 x 3600 is exactly 720. Reordering the factors in either formula changes
    // a whole ensemble or burst.
    const PredictionParams p{.CWPP = 1,
                             .SystemFrequency = 500,
                             .CBTON = false,
                             .CEI = 34560,
                             .DeploymentDuration = 0.2,
                             .Beams = 4,
                             .CBI = false,
                             .CBI_BurstInterval = 34560,
                             .CBI_NumEns = 1,
                             .CEOUTPUT = "PD0"};
    // The storage equals the size of one ensemble, so the count was 1. The burst count of exactly
    // one half goes to the even number 0, which empties both burst results.
    EXPECT_EQ(calculate_storage_amount(p, file), calculate_ensemble_size(p, file));
    EXPECT_EQ(calculate_burst_storage_amount(p, file), 0.0);
    // Outside a band one ensemble listens for the whole interval: 34560 s at 3.8 W.
    EXPECT_NEAR(calculate_power(p, file), 34560 * 3.8 / 3600, 1e-9);
    EXPECT_EQ(calculate_burst_power(p, file), 0.0);
}

// Hot, salty water at a very low speed of sound absorbs so much that the range model's
// reach falls below zero; no reach, energy, battery count or data amount may follow it.
TEST(EngineGuards, ExtremeWatersGiveNoNegativeFigure) {
    struct Water {
        const char* what;
        double salinity, temperature, speed_of_sound;
    };
    const Water waters[] = {
        {"hot salty water, sound at 1 m/s (the reported case)", 42, 53, 1},
        {"saltiest and hottest the panel takes", 99, 100, 1},
        {"hottest fresh water, slow sound", 0, 100, 1},
        {"coldest the panel takes, slow sound", 99, -100, 1},
        {"fastest sound the panel takes", 99, 100, 20000},
        {"ordinary sea water", 35, 10, 1490},
    };
    struct Setup {
        const char* code;
        int cwpbb, cbtbb;  // pulse types: 1 broadband, 0 narrowband
        double bin_m, lag_m;
    };
    // Mixes both pulse types with extreme bin and lag lengths, including a lag of 0. Every setup
    // is run in every water, 36 combinations in all.
    const Setup setups[] = {
        {"4", 1, 1, 4, 1},   {"4", 0, 0, 4, 1},   {"2", 1, 1, 0.01, 99.99},
        {"3", 4, 1, 200, 0}, {"D", 1, 0, 8, 0.5}, {"E", 0, 1, 16, 2},
    };
    // Records whether any combination hit the lower limit. Without it the loop could pass on
    // harmless waters and never exercise the limit.
    bool reach_was_cut = false;
    for (const Water& w : waters) {
        for (const Setup& s : setups) {
            SCOPED_TRACE(std::string(w.what) + ", code " + s.code);
            // The interval and duration give 666.6 x 86400 / 78882.42, about 730 ensembles, so a
            // negative term per ensemble would be multiplied and clearly show in the totals.
            PredictionParams p{.CWPBS = s.bin_m,
                               .CWPBB_LagLength = s.lag_m,
                               .BeamAngle = 20,
                               .CWPBB = s.cwpbb,
                               .SystemFrequency = ss_frequency(s.code),
                               .SpeedOfSound = w.speed_of_sound,
                               .CWPON = true,
                               .CBTON = true,
                               .CBTBB = s.cbtbb,
                               .BeamDiameter = 0.075,
                               .Salinity = w.salinity,
                               .Temperature = w.temperature,
                               .CEI = 78882.42,
                               .DeploymentDuration = 666.6,
                               .Beams = 4};
            const PredictedRange r = calculate_predicted_range(p);
            EXPECT_GE(r.bottom_track_m, 0.0);
            EXPECT_GE(r.water_profile_m, 0.0);
            // Testing for exactly 0.0 works because a reach below zero is replaced by zero, not by
            // a small positive number.
            reach_was_cut |= r.bottom_track_m == 0.0 || r.water_profile_m == 0.0;
            const double energy = calculate_power(p);
            EXPECT_GE(energy, 0.0);
            EXPECT_GE(calculate_burst_power(p), 0.0);
            // Hands the energy on as a caller would, so a negative figure would carry through to
            // the battery count.
            p.PowerUsage = energy;
            EXPECT_GE(calculate_number_batteries(p), 0.0);
        }
    }
    EXPECT_TRUE(reach_was_cut) << "the table reaches waters where the model goes below zero";

    // The reported case: bottom track alone, whose negative reach gave a negative energy.
    const PredictionParams reported{.SystemFrequency = 288000,
                                    .SpeedOfSound = 1,
                                    .CWPON = false,
                                    .CBTON = true,
                                    .Salinity = 42,
                                    .Temperature = 53,
                                    .CEI = 78882.42,
                                    .DeploymentDuration = 666.6};
    EXPECT_EQ(calculate_predicted_range(reported).bottom_track_m, 0.0);
    PredictionParams no_bottom_track = reported;
    no_bottom_track.CBTON = false;
    // The energy as a whole stays positive: limiting the reach removes only the bottom-track term
    // and does not blank the result.
    EXPECT_GT(calculate_power(reported), 0.0);
    EXPECT_EQ(calculate_power(reported), calculate_power(no_bottom_track))
        << "a bottom track that reaches nowhere costs nothing";

    // Figures the caller gives out of range: a negative energy, duration or count.
    EXPECT_EQ(calculate_number_batteries({.PowerUsage = -355.43, .BatteryCapacity = 440}), 0.0);
    // A duration of -1 day at 1 s would count -86400 ensembles and give a negative amount of data.
    EXPECT_EQ(calculate_storage_amount({.CEI = 1, .DeploymentDuration = -1}), 0.0);
    EXPECT_EQ(calculate_burst_storage_amount({.CBI_NumEns = -5}), 0.0);
    // With four beams the PD0 size would be 231 - 5 x 200 x 4 = -3769 bytes, so the result is held
    // at 0.
    EXPECT_EQ(calculate_ensemble_size({.CWPBN = -200, .CEOUTPUT = "PD0"}), 0.0);
}
