#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Power.h"
#include "test_engine_fixture.h"

using namespace kelpra;

namespace {

// Random settings over the ranges of the tab and panel, with the shipped predictor.json
// filling in the instrument constants, so that every term is usually non-zero.
PredictionParams random_power_params(std::mt19937_64& g) {
    const auto pick = [&](std::initializer_list<double> l) {
        return *(l.begin() + static_cast<std::ptrdiff_t>(g() % l.size()));
    };
    std::uniform_real_distribution<double> u(0, 1);
    PredictionParams p;
    p.CEI = pick({0, 0.25, 1, 3, 3.01, 10, 600, 34560}) + (g() % 2) * u(g);
    p.DeploymentDuration = pick({1, 2, 30, 365, 9999}) * (0.5 + u(g));
    p.Beams = static_cast<int>(pick({1, 3, 4, 5, 8}));
    p.SystemFrequency = pick({1152000, 576000, 288000, 144000, 76800, 650000, 500});
    p.CWPON = g() % 2;
    p.CWPBL = 5 * u(g);
    p.CWPBS = pick({0.1, 0.5, 1, 2, 4}) * (0.5 + u(g));
    p.CWPBN = static_cast<int>(pick({0, 1, 30, 200}));
    p.CWPBB_LagLength = pick({0.01, 0.5, 1, 2});
    p.CWPBB = static_cast<int>(g() % 7);
    p.CWPP = static_cast<int>(pick({0, 1, 9, 15, 30, 500}));
    p.CWPTBP = pick({0, 0.1, 1.5, 4}) * u(g);
    p.CBTON = g() % 2;
    p.CBTBB = static_cast<int>(g() % 2);
    p.BroadbandPower = g() % 2;
    p.IsBurst = g() % 4 == 0;
    p.EnsemblesPerBurst = static_cast<int>(g() % 200);
    p.CBI_BurstInterval = pick({0, 60, 3600, 34560}) * (0.5 + u(g));
    p.CBI_NumEns = static_cast<int>(pick({1, 10, 1024, 5000}));
    return p;
}

// The nine terms added one by one in the model's order, times the runs.
double added_in_order(const PowerBreakdown& b) {
    double sum = b.bt_transmit_wh;
    for (double term : {b.bt_receive_wh, b.wakeup_wh, b.init_wh, b.transmit_wh, b.receive_wh,
                        b.save_wh, b.sleep_wh, b.cap_charge_wh}) {
        sum += term;
    }
    return sum * b.runs;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(PowerBreakdown, TermsAddUpToTheCalculatorsBitForBit) {
    std::mt19937_64 g(20261215);
    for (int i = 0; i < 1000; ++i) {
        const PredictionParams p = random_power_params(g);
        const PowerBreakdown standard = calculate_power_breakdown(p);
        const double power = calculate_power(p);
        EXPECT_TRUE(same_bits(added_in_order(standard), power)) << i << ": " << power;
        EXPECT_EQ(standard.runs, 1.0);

        const PowerBreakdown burst = calculate_burst_power_breakdown(p);
        const double burst_power = calculate_burst_power(p);
        EXPECT_TRUE(same_bits(added_in_order(burst), burst_power)) << i << ": " << burst_power;
        // The display figures (each term over all bursts) add up to the same energy.
        double shown = 0;
        for (double wh : power_terms_wh(burst)) shown += wh;
        EXPECT_NEAR(shown, burst_power, 1e-12 * burst_power) << i;
    }
}

TEST(PowerBreakdown, EachInstrumentDrawLandsInItsOwnTerm) {
    // The fixture draws nothing; each row switches on one draw and names the term that must
    // carry all of it. Outside a frequency band (500 Hz) the receiver listens the whole
    // interval, so "receive" is the only term with the default fixture.
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        PredictionParams p;
        double PowerBreakdown::*term;
    };
    // No bins: the receiver has nothing to listen to within a band.
    const PredictionParams quiet{.SystemFrequency = 576000, .CWPBN = 0, .CBTON = false, .CEI = 10};
    PredictionParams bottom_track = quiet;
    bottom_track.CBTON = true;
    PredictionParams unsampled = quiet;
    unsampled.SystemFrequency = 500;
    const Row rows[] = {
        {"sleep",
         {{"\"SystemSleepPower\": 0", "\"SystemSleepPower\": 1"}},
         quiet,
         &PowerBreakdown::sleep_wh},
        {"wake-up",
         {{"\"SystemBootPower\": 0", "\"SystemBootPower\": 1"},
          {"\"SystemWakeupTime\": 0", "\"SystemWakeupTime\": 1"}},
         quiet,
         &PowerBreakdown::wakeup_wh},
        {"initialisation",
         {{"\"SystemInitPower\": 0", "\"SystemInitPower\": 1"},
          {"\"SystemInitTime\": 0", "\"SystemInitTime\": 1"}},
         quiet,
         &PowerBreakdown::init_wh},
        {"save",
         {{"\"SystemSavePower\": 0", "\"SystemSavePower\": 1"},
          {"\"SystemSaveTime\": 0", "\"SystemSaveTime\": 1"}},
         quiet,
         &PowerBreakdown::save_wh},
        {"bottom-track receive",
         {{"\"SystemBootPower\": 0", "\"SystemBootPower\": 1"}},
         bottom_track,
         &PowerBreakdown::bt_receive_wh},
        {"leakage",
         {{"\"XMIT_V\": 0, \"UF\": 0", "\"XMIT_V\": 40, \"UF\": 5000"}},
         quiet,
         &PowerBreakdown::cap_charge_wh},
        {"receive", {}, unsampled, &PowerBreakdown::receive_wh},
    };
    const std::array<double PowerBreakdown::*, kPowerTerms> all{
        &PowerBreakdown::bt_transmit_wh, &PowerBreakdown::bt_receive_wh,
        &PowerBreakdown::wakeup_wh,      &PowerBreakdown::init_wh,
        &PowerBreakdown::transmit_wh,    &PowerBreakdown::receive_wh,
        &PowerBreakdown::save_wh,        &PowerBreakdown::sleep_wh,
        &PowerBreakdown::cap_charge_wh};
    for (const auto& row : rows) {
        const auto file = write_fixture(row.edits);
        const PowerBreakdown b = calculate_power_breakdown(row.p, file);
        EXPECT_GT(b.*row.term, 0) << row.what;
        EXPECT_EQ(b.*row.term, calculate_power(row.p, file)) << row.what;
        for (auto term : all) {
            if (term != row.term) {
                EXPECT_EQ(b.*term, 0) << row.what;
            }
        }
    }
    // Transmit power: the water-profile and bottom-track transmit terms, and 3 % of them in
    // the capacitor charge.
    const auto file = write_fixture({{"\"XMIT_W\": 0", "\"XMIT_W\": 10"}});
    const PowerBreakdown b = calculate_power_breakdown(bottom_track, file);
    EXPECT_GT(b.transmit_wh, 0);
    EXPECT_GT(b.bt_transmit_wh, 0);
    EXPECT_DOUBLE_EQ(b.cap_charge_wh, 0.03 * (b.bt_transmit_wh + b.transmit_wh));
}

TEST(PowerBreakdown, BurstTermsAreOneBurstTimesTheBursts) {
    const PredictionParams p{.SystemFrequency = 576000,
                             .CEI = 1,
                             .DeploymentDuration = 2,
                             .CBI = true,
                             .CBI_BurstInterval = 3600,
                             .CBI_NumEns = 100};
    const PowerBreakdown b = calculate_burst_power_breakdown(p);
    EXPECT_EQ(b.runs, 48);
    const auto wh = power_terms_wh(b);
    EXPECT_EQ(wh[5], b.receive_wh * 48);
    // Sleep over a deployment is the same whether it is charged per burst or in one piece.
    EXPECT_NEAR(wh[7], calculate_power_breakdown({.CEI = 0, .DeploymentDuration = 2}).sleep_wh,
                1e-12);
    // No burst interval, no bursts: nothing at all.
    PredictionParams none = p;
    none.CBI_BurstInterval = 0;
    EXPECT_EQ(power_total(calculate_burst_power_breakdown(none)), 0.0);
}

TEST(PowerBreakdown, UnreadableFileGivesZeroTerms) {
    const auto missing = std::filesystem::path(::testing::TempDir()) / "no_such" / "p.json";
    PowerBreakdown b;
    const std::string out =
        messages_of([&](PredictorMessages* m) { b = calculate_power_breakdown({}, missing, m); });
    EXPECT_EQ(out.rfind("Error opening predictor.JSON file.  Power ", 0), 0u) << out;
    EXPECT_EQ(power_terms_wh(b), (std::array<double, kPowerTerms>{}));
    EXPECT_EQ(power_total(b), 0.0);
}

TEST(EnsembleBreakdown, BytesPerDataSet) {
    // CVB, 30 bins, 4 beams: a profile data set is 4 x (120 + 7) = 508 bytes.
    const std::array<double, kDataSets> cvb_all{508, 508, 508, 508, 508, 508, 508, 120,
                                                104, 324, 0,   120, 148, 128, 160};
    PredictionParams p{.CWPBN = 30, .Beams = 4, .CEOUTPUT = "CVB"};
    const auto file = write_fixture();
    EnsembleBreakdown b = calculate_ensemble_breakdown(p, file);
    EXPECT_EQ(b.data_set_bytes, cvb_all);
    EXPECT_EQ(b.format_bytes, 36);
    EXPECT_EQ(ensemble_total(b), 4696);

    // A flag switched off costs nothing, and only that data set changes.
    p.IsE0000010 = false;
    b = calculate_ensemble_breakdown(p, file);
    std::array<double, kDataSets> without_bt = cvb_all;
    without_bt[9] = 0;
    EXPECT_EQ(b.data_set_bytes, without_bt);

    // PD0 carries the same ensemble whatever the flags: no data set saves anything.
    p.CEOUTPUT = "PD0";
    b = calculate_ensemble_breakdown(p, file);
    EXPECT_EQ(b.data_set_bytes, (std::array<double, kDataSets>{}));
    EXPECT_EQ(b.format_bytes, 831);
}

TEST(EnsembleBreakdown, AddsUpToTheEnsembleSize) {
    std::mt19937_64 g(7);
    const auto file = write_fixture();
    for (int i = 0; i < 500; ++i) {
        PredictionParams p;
        p.CEOUTPUT = g() % 3 ? "CVB" : "PD0";
        p.CWPBN = static_cast<int>(g() % 201);
        p.Beams = static_cast<int>(1 + g() % 8);
        const unsigned flags = static_cast<unsigned>(g());
        std::optional<bool>* f[] = {&p.IsE0000001, &p.IsE0000002, &p.IsE0000003, &p.IsE0000004,
                                    &p.IsE0000005, &p.IsE0000006, &p.IsE0000007, &p.IsE0000008,
                                    &p.IsE0000009, &p.IsE0000010, &p.IsE0000011, &p.IsE0000012,
                                    &p.IsE0000013, &p.IsE0000014, &p.IsE0000015};
        for (int k = 0; k < 15; ++k) *f[k] = ((flags >> k) & 1) != 0;
        const EnsembleBreakdown b = calculate_ensemble_breakdown(p, file);
        EXPECT_EQ(ensemble_total(b), calculate_ensemble_size(p, file)) << i;
        for (int k = 0; k < 15; ++k) {
            if (!**f[k]) {
                EXPECT_EQ(b.data_set_bytes[k], 0) << i << " flag " << k + 1;
            }
        }
    }
}
