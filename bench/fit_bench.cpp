// Cost of "Make it fit" on a plan of 16 tabs: the search for the shortest ensemble interval
// and for the most pings per ensemble, each with every evaluation it makes.

#include <benchmark/benchmark.h>

#include "ADCP/Evaluation/PlanFit.h"

using namespace kelpra;

namespace {

// Sixteen tabs of every code on a 90-day mooring that runs out of batteries at 1 s.
Plan sixteen_tab_plan() {
    static const char* const codes[] = {"2", "3", "4", "6", "7", "8", "A", "B",
                                        "C", "D", "E", "2", "3", "4", "6", "7"};
    Plan plan;
    plan.panel.deployment_duration_days = 90;
    plan.panel.num_batteries = 4;
    for (const char* code : codes) {
        TabPlan tab = default_tab_plan(code);
        tab.cwpp = 20;
        plan.tabs.push_back(tab);
    }
    return plan;
}

void BM_fit_interval_16_tabs(benchmark::State& s) {
    const Plan plan = sixteen_tab_plan();
    for (auto _ : s) benchmark::DoNotOptimize(fit_interval(plan).plan);
}

void BM_fit_pings_16_tabs(benchmark::State& s) {
    Plan plan = sixteen_tab_plan();
    plan.panel.cei_s = 600;
    for (auto _ : s) benchmark::DoNotOptimize(fit_pings(plan).plan);
}

void BM_evaluate_plan_16_tabs(benchmark::State& s) {
    const Plan plan = sixteen_tab_plan();
    for (auto _ : s) benchmark::DoNotOptimize(evaluate_plan(plan).answers.endurance);
}

}  // namespace

BENCHMARK(BM_fit_interval_16_tabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fit_pings_16_tabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_evaluate_plan_16_tabs)->Unit(benchmark::kMillisecond);
