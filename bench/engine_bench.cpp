// Cost of the prediction calculators, each with the read of predictor.json it makes, of one
// subsystem tab's recalculation (seven calls, each reading the file) and of evaluating a whole
// plan of 16 tabs (the file read once).

#include <benchmark/benchmark.h>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "ADCP/Report/PlanJson.h"

using namespace kelpra;

namespace {

// A 600 kHz tab with its initial settings on a 30-day deployment.
constexpr double kShare = 30;
constexpr double kCei = 1;

PredictionParams power_params() {
    return {.CWPP = 1,
            .CWPBS = 1.0,
            .CWPBB_LagLength = 0.5,
            .BeamAngle = 20,
            .CWPBB = 1,
            .SystemFrequency = 576000,
            .CWPON = true,
            .CWPBN = 30,
            .CWPBL = 0.5,
            .CBTON = false,
            .CBTBB = 1,
            .BeamDiameter = 0.075,
            .Salinity = 35,
            .Temperature = 10,
            .CEI = kCei,
            .DeploymentDuration = kShare,
            .Beams = 4,
            .CWPTBP = 0.1};
}

PredictionParams burst_params() {
    PredictionParams p = power_params();
    p.CBI = true;
    p.CBI_BurstInterval = 3600;
    p.CBI_NumEns = 1024;
    return p;
}

PredictionParams range_params() {
    PredictionParams p = power_params();
    p.CEI.reset();
    p.DeploymentDuration.reset();
    p.CBTBB.reset();
    p.SpeedOfSound = 1490;
    return p;
}

PredictionParams storage_params() {
    return {.CWPBN = 30,
            .CEI = kCei,
            .DeploymentDuration = kShare,
            .Beams = 4,
            .CEOUTPUT = "CVB",
            .IsE0000001 = true,
            .IsE0000003 = true,
            .IsE0000008 = true,
            .IsE0000010 = true};
}

PredictionParams std_params() {
    return {.CWPP = 1,
            .CWPBS = 1.0,
            .CWPBB_LagLength = 0.5,
            .BeamAngle = 20,
            .CWPBB = 1,
            .SystemFrequency = 576000,
            .CWPON = true,
            .CWPBN = 30,
            .CWPBL = 0.5,
            .CBTON = false,
            .Beams = 4,
            .CWPTBP = 0.1};
}

PredictionParams max_velocity_params() {
    return {.CWPBS = 1.0,
            .CWPBB_LagLength = 0.5,
            .BeamAngle = 20,
            .CWPBB = 1,
            .SystemFrequency = 576000};
}

template <class Call>
void run(benchmark::State& state, Call call) {
    for (auto _ : state) benchmark::DoNotOptimize(call());
}

void BM_calculate_predicted_range(benchmark::State& s) {
    const auto p = range_params();
    run(s, [&] { return calculate_predicted_range(p).water_profile_m; });
}
void BM_calculate_std(benchmark::State& s) {
    const auto p = std_params();
    run(s, [&] { return calculate_std(p); });
}
void BM_calculate_max_velocity(benchmark::State& s) {
    const auto p = max_velocity_params();
    run(s, [&] { return calculate_max_velocity(p); });
}
void BM_calculate_power(benchmark::State& s) {
    const auto p = power_params();
    run(s, [&] { return calculate_power(p); });
}
void BM_calculate_burst_power(benchmark::State& s) {
    const auto p = burst_params();
    run(s, [&] { return calculate_burst_power(p); });
}
void BM_calculate_number_batteries(benchmark::State& s) {
    const PredictionParams p{
        .DeploymentDuration = kShare, .PowerUsage = 2900, .BatteryCapacity = 440};
    run(s, [&] { return calculate_number_batteries(p); });
}
void BM_calculate_storage_amount(benchmark::State& s) {
    const auto p = storage_params();
    run(s, [&] { return calculate_storage_amount(p); });
}
void BM_calculate_burst_storage_amount(benchmark::State& s) {
    auto p = storage_params();
    p.CBI_BurstInterval = 3600;
    p.CBI_NumEns = 1024;
    run(s, [&] { return calculate_burst_storage_amount(p); });
}
void BM_calculate_ensemble_size(benchmark::State& s) {
    auto p = storage_params();
    p.CEI.reset();
    p.DeploymentDuration.reset();
    run(s, [&] { return calculate_ensemble_size(p); });
}

// One tab's recalculation in standard pinging: power, batteries, ranges, maximum velocity,
// data, ensemble size and standard deviation.
void BM_tab_recalculation(benchmark::State& s) {
    const auto power = power_params();
    const auto range = range_params();
    const auto max_velocity = max_velocity_params();
    const auto storage = storage_params();
    auto ensemble = storage_params();
    ensemble.CEI.reset();
    ensemble.DeploymentDuration.reset();
    const auto accuracy = std_params();
    for (auto _ : s) {
        const double energy = calculate_power(power);
        benchmark::DoNotOptimize(energy);
        benchmark::DoNotOptimize(calculate_number_batteries(
            {.DeploymentDuration = kShare, .PowerUsage = energy, .BatteryCapacity = 440}));
        benchmark::DoNotOptimize(calculate_predicted_range(range).water_profile_m);
        benchmark::DoNotOptimize(calculate_max_velocity(max_velocity));
        benchmark::DoNotOptimize(calculate_storage_amount(storage));
        benchmark::DoNotOptimize(calculate_ensemble_size(ensemble));
        benchmark::DoNotOptimize(calculate_std(accuracy));
    }
}

// A plan of 16 tabs, the subsystem codes in turn, evaluated as a whole: every tab's
// predictions, texts and commands, the totals, the answers and the command file.
void BM_evaluate_plan_16_tabs(benchmark::State& s) {
    const char* const codes[] = {"2", "3", "4", "6", "7", "8", "A", "B", "C", "D", "E"};
    Plan plan;
    for (int i = 0; i < 16; ++i) {
        TabPlan tab;
        tab.code = codes[i % 11];
        plan.tabs.push_back(tab);
    }
    for (auto _ : s) benchmark::DoNotOptimize(evaluate_plan(plan).totals.power_wh);
}

// What the browser page asks of the core for each change: a plan file of 16 tabs read,
// evaluated and written as the answers of kelpra-predict --plan (web/bench.mjs times the
// same in the page).
void BM_plan_answers_16_tabs(benchmark::State& s) {
    Plan plan = start_plan("2026-12-15T08:00");
    for (int i = 0; i < 16; ++i) add_tab(plan, "3");
    const std::string text = write_plan(plan);
    for (auto _ : s) {
        const PlanReadResult read = read_plan(text);
        benchmark::DoNotOptimize(plan_report_json(*read.plan, evaluate_plan(*read.plan)));
    }
}

}  // namespace

BENCHMARK(BM_calculate_predicted_range);
BENCHMARK(BM_calculate_std);
BENCHMARK(BM_calculate_max_velocity);
BENCHMARK(BM_calculate_power);
BENCHMARK(BM_calculate_burst_power);
BENCHMARK(BM_calculate_number_batteries);
BENCHMARK(BM_calculate_storage_amount);
BENCHMARK(BM_calculate_burst_storage_amount);
BENCHMARK(BM_calculate_ensemble_size);
BENCHMARK(BM_tab_recalculation)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_evaluate_plan_16_tabs)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_plan_answers_16_tabs)->Repetitions(10)->ReportAggregatesOnly(true);
