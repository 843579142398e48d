/*
 * Checks the numbers behind the planning pictures: the depth layout of one profile, the trade-off
 * curves of one tab, and the same curves for a whole plan. The geometry and the sample ladders are
 * compared with hand-worked tables. The curves are instead compared with direct calls to the
 * calculators or to evaluate_plan, so those tests prove agreement between two paths and not that
 * the underlying model is right. The ladders from interval_samples and ping_samples supply the
 * settings at which the curves are evaluated, and the order of the ladder is the order of the
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/PlanTradeoffs.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/Evaluation/Tradeoffs.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/STD.h"

using namespace kelpra;

TEST(ProfileGeometry, CellsRangesAndAxis) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Expect {
        double blank_end;
        std::size_t cells;
        // Compared only when there are cells; the zeros in rows without bins are fillers.
        double first_top, first_bottom, last_bottom;
        int unreachable;
        // A zero is not the same as -1 here: with the profile switched on but its numbers
        // undefined, the ends are still present and equal the transducer depth, while with the
        // profile off they are absent.
        double configured, wp_end, bt_end;  // -1: not drawn
        double axis_top, axis_bottom, step;
    };
    struct Case {
        const char* what;
        ProfileInputs in;
        Expect e;
    };
    // The axis rows follow one rule: the smallest step of the 1, 2, 5 kind that covers the deepest
    // item in at most eight steps, with the bottom rounded up to a whole step. A span of 31 m
    // would need 16 steps of 2 m, so it takes 5 m, and seven of those end at 35 m. A span of 45 m
    // needs nine steps of 5 m, one too many, so it takes 10 m and, starting from 10 m, ends at 60
    // m.
    const Case cases[] = {
        {"a new tab: bins ending past 19.91 m are wasted",
         {0, true, 0.5, 1.0, 30, 1.5, 19.91, false, 0},
         {0.5, 30, 1.0, 2.0, 31.0, 12, 30.5, 19.91, -1, 0, 35, 5}},
        {"deployed at 100 m: everything moves down, the axis starts at the ADCP",
         {100, true, 0.5, 1.0, 30, 1.5, 19.91, true, 60},
         {100.5, 30, 101.0, 102.0, 131.0, 12, 130.5, 119.91, 160, 100, 160, 10}},
        {"a far edge exactly at the range is reached",
         {0, true, 1.0, 2.0, 5, 2.0, 7.0, false, 0},
         {1.0, 5, 1.0, 3.0, 11.0, 2, 11.0, 7.0, -1, 0, 12, 2}},
        {"a centre within the range but an edge past it is not reached",
         {0, true, 1.0, 2.0, 5, 2.0, 6.0, false, 0},
         {1.0, 5, 1.0, 3.0, 11.0, 3, 11.0, 6.0, -1, 0, 12, 2}},
        {"narrowband: the first cell starts below the blank",
         {0, true, 1.0, 4.0, 3, 5.025, 200, false, 0},
         {1.0, 3, 3.025, 7.025, 15.025, 0, 13.0, 200, -1, 0, 200, 50}},
        {"profile off: no bins, no blank, only the bottom track",
         {10, false, 0.5, 1.0, 30, 1.5, 19.91, true, 45},
         {10, 0, 0, 0, 0, 0, -1, -1, 55, 10, 60, 10}},
        {"nothing on: a metre of axis",
         {0, false, 0.5, 1.0, 30, 1.5, 0, false, 0},
         {0, 0, 0, 0, 0, 0, -1, -1, -1, 0, 1.0, 0.2}},
        {"no predicted range (file unread): every bin unreachable",
         {0, true, 0.5, 1.0, 4, 1.5, 0, false, 0},
         {0.5, 4, 1.0, 2.0, 5.0, 4, 4.5, 0, -1, 0, 5, 1}},
        {"undefined inputs count as nothing",
         {nan, true, -1.0, nan, 30, nan, nan, true, -5},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.2}},
        {"a span of exactly eight steps keeps the smaller step",
         {0, false, 0.5, 1.0, 30, 1.5, 0, true, 40},
         {0, 0, 0, 0, 0, 0, -1, -1, 40, 0, 40, 5}},
        {"negative bin count: no cells",
         {0, true, 0.5, 1.0, -3, 1.5, 20, false, 0},
         {0.5, 0, 0, 0, 0, 0, 0.5, 20, -1, 0, 20, 5}},
    };
    // Folds an absent end into the table's -1, so one comparison checks both presence and value.
    // It works because no row expects a real depth of -1.
    const auto opt = [](const std::optional<double>& v) { return v ? *v : -1.0; };
    for (const Case& c : cases) {
        const ProfileGeometry g = profile_geometry(c.in);
        EXPECT_DOUBLE_EQ(g.blank_end_m, c.e.blank_end) << c.what;
        // A fatal check, since the cell checks below index by the expected count. On failure it
        // leaves the whole test, so the remaining rows are not run either.
        ASSERT_EQ(g.cells.size(), c.e.cells) << c.what;
        if (!g.cells.empty()) {
            EXPECT_DOUBLE_EQ(g.cells.front().top_m, c.e.first_top) << c.what;
            EXPECT_DOUBLE_EQ(g.cells.front().bottom_m, c.e.first_bottom) << c.what;
            EXPECT_DOUBLE_EQ(g.cells.back().bottom_m, c.e.last_bottom) << c.what;
        }
        EXPECT_EQ(g.unreachable_bins, c.e.unreachable) << c.what;
        // The reachable bins come first, the unreachable ones after them.
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            // With 30 cells and 12 unreachable, bins 18 to 29 must be flagged: bin 17 ends at 19
            // m, within 19.91 m, and bin 18 at 20 m, past it. The casts keep the subtraction and
            // the comparison signed.
            const bool past =
                static_cast<int>(i) >= static_cast<int>(g.cells.size()) - c.e.unreachable;
            EXPECT_EQ(g.cells[i].reachable, !past) << c.what << ", bin " << i;
        }
        EXPECT_DOUBLE_EQ(opt(g.configured_end_m), c.e.configured) << c.what;
        EXPECT_DOUBLE_EQ(opt(g.wp_range_end_m), c.e.wp_end) << c.what;
        EXPECT_DOUBLE_EQ(opt(g.bt_range_end_m), c.e.bt_end) << c.what;
        // The axis figures are compared with a small tolerance rather than to the last few bits,
        // as multiples of steps such as 0.2 are not exact in binary.
        EXPECT_NEAR(g.axis_top_m, c.e.axis_top, 1e-9) << c.what;
        EXPECT_NEAR(g.axis_bottom_m, c.e.axis_bottom, 1e-9) << c.what;
        EXPECT_NEAR(g.tick_step_m, c.e.step, 1e-12) << c.what;
        ASSERT_FALSE(g.ticks_m.empty()) << c.what;
        EXPECT_NEAR(g.ticks_m.front(), g.axis_top_m, 1e-9) << c.what;
        EXPECT_NEAR(g.ticks_m.back(), g.axis_bottom_m, 1e-9) << c.what;
        // Eight steps give nine ticks at most in the table, so these bounds are looser than the
        // rows and only catch an axis that is nearly bare or crowded.
        EXPECT_GE(g.ticks_m.size(), 4u) << c.what;
        EXPECT_LE(g.ticks_m.size(), 11u) << c.what;
        EXPECT_LE(g.axis_top_m, g.transducer_m) << c.what;
    }
}

namespace {

// A 600 kHz four-beam tab with the parameters a tab hands to each calculator.
TradeoffInputs tab_inputs(bool burst) {
    // The power, battery, storage and accuracy calculators get separate parameter sets, so a
    // setting shared by several of them, such as the ping count or the interval, has to be changed
    // in each set that uses it.
    TradeoffInputs in;
    in.burst = burst;
    in.power = {.CWPP = 10,
                .CWPBS = 2.0,
                .CWPBB_LagLength = 1.0,
                .BeamAngle = 20,
                .CWPBB = 1,
                .SystemFrequency = 614400,
                .SpeedOfSound = 1490,
                .CWPON = true,
                .CWPBN = 40,
                .CWPBL = 1.0,
                .CBTON = true,
                .CBTBB = 1,
                .BeamDiameter = 0.075,
                .Salinity = 35,
                .Temperature = 10,
                .CEI = 60,
                .DeploymentDuration = 30,
                .Beams = 4,
                .CWPTBP = 0.5};
    // Only the power set changes for a burst tab. The storage set carries the burst interval and
    // ensemble count in both modes, and the tests pick the burst or plain storage calculator
    // themselves.
    if (burst) {
        in.power.CBI = true;
        in.power.CBI_BurstInterval = 3600;
        in.power.CBI_NumEns = 20;
    }
    // The energy used is left unset because it is a result of the power calculation and is filled
    // in for each point.
    in.batteries = {.DeploymentDuration = 30, .BatteryCapacity = 440};
    in.storage = {.BeamAngle = 20,
                  .CWPBN = 40,
                  .CEI = 60,
                  .DeploymentDuration = 30,
                  .Beams = 4,
                  .CBI_BurstInterval = 3600,
                  .CBI_NumEns = 20,
                  .CEOUTPUT = "CVB"};
    in.accuracy = {.CWPP = 10,
                   .CWPBS = 2.0,
                   .CWPBB_LagLength = 1.0,
                   .BeamAngle = 20,
                   .CWPBB = 1,
                   .SystemFrequency = 614400,
                   .CWPON = true,
                   .CWPBN = 40,
                   .CWPBL = 1.0,
                   .CBTON = true,
                   .CWPTBP = 0.5};
    return in;
}

}  // namespace

// Each sampled point is what the calculators give with that one setting changed, and the
// current point is the tab's own figures.
TEST(Tradeoffs, PointsAgreeWithDirectCalls) {
    for (bool burst : {false, true}) {
        const TradeoffInputs in = tab_inputs(burst);
        // The same choice between burst and plain calculator must be made inside the trade-off
        // functions for the figures to match.
        const auto power = [&](PredictionParams p) {
            return burst ? calculate_burst_power(p) : calculate_power(p);
        };
        const auto data = [&](PredictionParams p) {
            return burst ? calculate_burst_storage_amount(p) : calculate_storage_amount(p);
        };
        // Chains the calculators: the energy of a point goes into a copy of the battery
        // parameters, leaving the shared inputs untouched for the next point.
        const auto batteries = [&](double wh) {
            PredictionParams p = in.batteries;
            p.PowerUsage = wh;
            return calculate_number_batteries(p);
        };

        const TradeoffCurve by_cei = tradeoffs_by_interval(in, interval_samples(60));
        ASSERT_EQ(by_cei.points.size(), interval_samples(60).size()) << burst;
        for (const TradeoffPoint& pt : by_cei.points) {
            PredictionParams pw = in.power, st = in.storage;
            pw.CEI = pt.x;
            st.CEI = pt.x;
            EXPECT_DOUBLE_EQ(pt.energy_wh, power(pw)) << burst << " CEI " << pt.x;
            EXPECT_DOUBLE_EQ(pt.batteries, batteries(power(pw))) << burst << " CEI " << pt.x;
            // The accuracy set is passed unchanged, so the deviation must be the same at every
            // interval.
            EXPECT_DOUBLE_EQ(pt.std_m_s, calculate_std(in.accuracy)) << burst << " CEI " << pt.x;
            EXPECT_DOUBLE_EQ(pt.data_bytes, data(st)) << burst << " CEI " << pt.x;
        }
        EXPECT_EQ(by_cei.current.x, 60);
        EXPECT_DOUBLE_EQ(by_cei.current.energy_wh, power(in.power));
        EXPECT_DOUBLE_EQ(by_cei.current.data_bytes, data(in.storage));

        const TradeoffCurve by_pings = tradeoffs_by_pings(in, ping_samples());
        ASSERT_EQ(by_pings.points.size(), ping_samples().size()) << burst;
        for (const TradeoffPoint& pt : by_pings.points) {
            PredictionParams pw = in.power, acc = in.accuracy;
            pw.CWPP = static_cast<int>(pt.x);
            acc.CWPP = static_cast<int>(pt.x);
            EXPECT_DOUBLE_EQ(pt.energy_wh, power(pw)) << burst << " CWPP " << pt.x;
            EXPECT_DOUBLE_EQ(pt.batteries, batteries(power(pw))) << burst << " CWPP " << pt.x;
            EXPECT_DOUBLE_EQ(pt.std_m_s, calculate_std(acc)) << burst << " CWPP " << pt.x;
            // Likewise the storage set is unchanged here: the data amount must not depend on the
            // number of pings.
            EXPECT_DOUBLE_EQ(pt.data_bytes, data(in.storage)) << burst << " CWPP " << pt.x;
        }
        EXPECT_EQ(by_pings.current.x, 10);
        EXPECT_DOUBLE_EQ(by_pings.current.std_m_s, calculate_std(in.accuracy));
    }
}

// The curves are not flat where the model says they must move: more pings cost energy and
// buy accuracy, a longer interval saves energy and data.
TEST(Tradeoffs, CurvesMoveTheRightWay) {
    const TradeoffInputs in = tab_inputs(false);
    // Point 0 is the shorter interval, 10 s against 100 s, so it must show the larger energy and
    // data.
    const TradeoffCurve by_cei = tradeoffs_by_interval(in, {10, 100});
    ASSERT_EQ(by_cei.points.size(), 2u);
    EXPECT_GT(by_cei.points[0].energy_wh, by_cei.points[1].energy_wh);
    EXPECT_GT(by_cei.points[0].data_bytes, by_cei.points[1].data_bytes);
    const TradeoffCurve by_pings = tradeoffs_by_pings(in, {1, 100});
    ASSERT_EQ(by_pings.points.size(), 2u);
    EXPECT_LT(by_pings.points[0].energy_wh, by_pings.points[1].energy_wh);
    EXPECT_GT(by_pings.points[0].std_m_s, by_pings.points[1].std_m_s);
}

TEST(Tradeoffs, SampleLadders) {
    struct Case {
        const char* what;
        double current;
        double first, last;
        std::size_t count;
    };
    // The ladder keeps the 1, 2, 5 values between a hundredth and a hundred times the current
    // interval, within fixed limits. For 3600 s the lower bound is 36, so the first value is 50,
    // and the upper limit stops it at 50000. For 0.05 s the lower bound of 0.0005 is raised to
    // 0.01, and the top is 5.
    const Case cases[] = {
        {"1 s: a hundredth to a hundred times", 1, 0.01, 100, 13},
        {"0 s: as around 1 s", 0, 0.01, 100, 13},
        {"not a number: as around 1 s", std::nan(""), 0.01, 100, 13},
        {"an hour: capped at the box's largest value", 3600, 50, 50000, 10},
        {"0.05 s: never below a hundredth", 0.05, 0.01, 5, 9},
    };
    for (const Case& c : cases) {
        const auto s = interval_samples(c.current);
        ASSERT_EQ(s.size(), c.count) << c.what;
        EXPECT_DOUBLE_EQ(s.front(), c.first) << c.what;
        EXPECT_DOUBLE_EQ(s.back(), c.last) << c.what;
        for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LT(s[i - 1], s[i]) << c.what;
    }
    // Exact equality on doubles: each sample must be the very double its decimal literal gives, so
    // steps built by repeated multiplication could fail here through rounding drift.
    EXPECT_EQ(interval_samples(1),
              (std::vector<double>{0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100}));
    EXPECT_EQ(ping_samples().front(), 1);
    EXPECT_EQ(ping_samples().back(), 500);
}

// The whole plan's picture at its own interval is the verdict's figures, also where the speed
// of sound follows the water; along the ladder, each point is the plan evaluated at that
// interval, batteries falling and card days rising as the interval grows.
TEST(PlanTradeoffs, AgreesWithTheVerdict) {
    Plan plan;
    plan.panel.deployment_duration_days = 30;
    plan.panel.cei_s = 600;
    plan.panel.num_batteries = 3;
    plan.panel.sound_speed_calculated = true;
    plan.panel.temperature_c = 2;
    // Two tabs with different ping counts and bottom track settings, so the curve has to combine
    // tabs that do not contribute alike.
    plan.tabs = {default_tab_plan("3"), default_tab_plan("2")};
    plan.tabs[1].cwpp = 20;
    plan.tabs[1].cbton = true;

    const PlanEvaluation e = evaluate_plan(plan);
    // For 600 s the ladder runs from 10 to 50000 and does not contain 600 itself, so the current
    // point checked below cannot simply be one of the ladder's points.
    const std::vector<double> ladder = interval_samples(plan.panel.cei_s);
    const PlanTradeoff t = plan_tradeoff(plan, ladder);
    EXPECT_EQ(t.current.interval_s, 600);
    EXPECT_DOUBLE_EQ(t.current.batteries_needed, e.answers.inputs.batteries_needed);
    EXPECT_DOUBLE_EQ(t.current.card_days, e.answers.endurance.card_days);
    EXPECT_EQ(t.packs_fitted, 3);
    EXPECT_EQ(t.duration_days, 30);

    ASSERT_EQ(t.points.size(), ladder.size());
    for (std::size_t i = 0; i < t.points.size(); ++i) {
        Plan at = plan;
        at.panel.cei_s = ladder[i];
        const PlanAnswers a = evaluate_plan(at).answers;
        EXPECT_EQ(t.points[i].interval_s, ladder[i]);
        EXPECT_DOUBLE_EQ(t.points[i].batteries_needed, a.inputs.batteries_needed) << ladder[i];
        EXPECT_DOUBLE_EQ(t.points[i].card_days, a.endurance.card_days) << ladder[i];
        // The first point has no predecessor to compare with. After it, the battery need may stay
        // level between neighbours, while card days must rise at each step; the check after the
        // loop makes sure the batteries do fall over the whole ladder.
        if (i == 0) continue;
        EXPECT_LE(t.points[i].batteries_needed, t.points[i - 1].batteries_needed) << ladder[i];
        EXPECT_GT(t.points[i].card_days, t.points[i - 1].card_days) << ladder[i];
    }
    EXPECT_GT(t.points.front().batteries_needed, t.points.back().batteries_needed);
}

TEST(PlanTradeoffs, NothingRecordedAndNoTabs) {
    Plan quiet;
    quiet.panel.recording = false;
    quiet.tabs = {default_tab_plan("3")};
    // With recording off the card never fills, so card days must equal kForever exactly at both
    // intervals, while the instrument still draws on its batteries.
    const PlanTradeoff t = plan_tradeoff(quiet, {10, 100});
    ASSERT_EQ(t.points.size(), 2u);
    for (const PlanTradeoffPoint& p : t.points) EXPECT_EQ(p.card_days, kForever);
    EXPECT_GT(t.points[0].batteries_needed, 0);

    // A default plan still yields one point for each interval asked for, with a battery need of
    // zero instead of an empty curve.
    const PlanTradeoff empty = plan_tradeoff(Plan{}, {10, 100});
    ASSERT_EQ(empty.points.size(), 2u);
    for (const PlanTradeoffPoint& p : empty.points) EXPECT_EQ(p.batteries_needed, 0);
}

TEST(PlanTradeoffs, DecadeSpan) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> values;
        int low, high;
    };
    // The low end is rounded down and the high end up to whole powers of ten: 0.03 lies above
    // 10^-2 and 450 below 10^3, giving -2 and 3. Exact powers are not widened, except that a lone
    // 100 would give an empty span from 2 to 2 and so gets one decade, 2 to 3. With no usable
    // value the span falls back to 0 to 1.
    const Case cases[] = {
        {"nothing", {}, 0, 1},
        {"only zero, negative, nan and forever", {0, -3, nan, kForever}, 0, 1},
        {"exact decades", {0.01, 1000}, -2, 3},
        {"within a decade", {2, 3}, 0, 1},
        {"a single power of ten", {100}, 2, 3},
        {"between decades, the others left out", {0.03, 0, 450, kForever}, -2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decade_span(c.values), std::make_pair(c.low, c.high)) << c.what;
    }
}
