// The water a deployment will meet: the expected current and waves against each tab's maximum
// velocity, an obstacle in the beams, alkaline packs in cold water, and the lag that mends
// velocities that would wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ADCP/Evaluation/ExpectedWater.h"
#include "ADCP/Evaluation/LagFit.h"
#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Predictor/Waves.h"
#include "ADCP/Report/ReportOfPlan.h"
#include "random_plan.h"

using namespace kelpra;

namespace {

// Searched for verbatim in the warnings text, so it must match the wording there exactly. If the
// two drift apart, the rows that expect a wrap fail, while those that expect none still pass.
constexpr const char* kWrap = "VELOCITIES WOULD WRAP";

bool warns_of_wrap(const TabEvaluation& tab) {
    return tab.texts.warnings.find(kWrap) != std::string::npos;
}

// A 600 kHz tab looking down from 5 m in 40 m of water, in warm water.
Plan mooring() {
    Plan plan;
    plan.panel.water_depth_m = 40;
    plan.panel.adcp_depth_m = 5;
    plan.panel.temperature_c = 15;
    plan.tabs.push_back(default_tab_plan("3"));
    return plan;
}

// Evaluates the whole plan on each call, so the figure belongs to the plan as it stands at that
// moment. A tab index out of range throws from at().
double max_velocity(const Plan& plan, std::size_t tab = 0) {
    return evaluate_plan(plan).tabs.at(tab).results.max_velocity_m_s;
}

// A random plan cut to its first three tabs (a 600 kHz tab when it has none), the first
// profiling the water.
Plan random_small_plan(std::mt19937& rng) {
    Plan plan = random_plan(rng);
    // Cutting comes before the empty check, and both come before tabs[0] is touched, so the
    // returned plan has one to three tabs. Profiling is forced on for the first tab alone; the
    // others keep what the random plan gave them.
    if (plan.tabs.size() > 3) plan.tabs.resize(3);
    if (plan.tabs.empty()) plan.tabs.push_back(default_tab_plan("3"));
    plan.tabs[0].cwpon = true;
    return plan;
}

// The next lag up on a grid of whole millimetres: 0.25 m becomes 250 + 1 = 251 and so 0.251 m.
// Rounding before the division drops the floating-point residue of the multiplication.
double lag_after(double lag_m) { return std::round(lag_m * 1000 + 1) / 1000; }

}  // namespace

// Each row changes the same base plan, with currents scaled from that plan's own maximum velocity,
// so the rows hold whatever the figure is.
TEST(ExpectedWater, TheCheckFiresOnlyAboveTheMaximumVelocity) {
    const Plan base = mooring();
    const double mv = max_velocity(base);
    ASSERT_GT(mv, 0);
    // The smallest double greater than mv. Paired with the row at exactly mv, it pins the
    // comparison as strictly greater.
    const double above = std::nextafter(mv, std::numeric_limits<double>::infinity());
    // The rows at 0.9 of the maximum belong together: that current alone does not wrap, complete
    // waves push it over, and waves lacking a period or a water depth add nothing. A water depth
    // of 0 counts as not given.
    const struct {
        const char* name;
        std::optional<double> current;
        std::optional<double> wave_height, wave_period;
        double water_depth;
        bool profiling;
        bool fires;
    } cases[] = {
        {"nothing expected", std::nullopt, std::nullopt, std::nullopt, 40, true, false},
        {"half the maximum", mv / 2, std::nullopt, std::nullopt, 40, true, false},
        {"exactly the maximum", mv, std::nullopt, std::nullopt, 40, true, false},
        {"just above the maximum", above, std::nullopt, std::nullopt, 40, true, true},
        {"half as much again", mv * 1.5, std::nullopt, std::nullopt, 40, true, true},
        {"waves on top of a current", mv * 0.9, 4.0, 10.0, 40, true, true},
        {"waves without the water depth", mv * 0.9, 4.0, 10.0, 0, true, false},
        {"waves without a period", mv * 0.9, 4.0, std::nullopt, 40, true, false},
        {"waves alone, large", std::nullopt, 12.0, 12.0, 40, true, true},
        {"water profile off", mv * 2, 4.0, 10.0, 40, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan = base;
        plan.panel.expected_current_m_s = c.current;
        plan.panel.wave_height_m = c.wave_height;
        plan.panel.wave_period_s = c.wave_period;
        plan.panel.water_depth_m = c.water_depth;
        plan.tabs[0].cwpon = c.profiling;
        const PlanEvaluation e = evaluate_plan(plan);
        EXPECT_EQ(warns_of_wrap(e.tabs[0]), c.fires) << e.tabs[0].texts.warnings;
        EXPECT_EQ(e.answers.velocities_wrap, c.fires);
        // The base plan at 15 °C brings no caution of its own, so the count is exactly the wrap
        // caution or nothing.
        EXPECT_EQ(e.answers.cautions.size(), c.fires ? 1u : 0u);
        // A velocity is present when either source is complete, even if it stays below the
        // maximum. In the row without a period, the current still gives one; with the profile off
        // there is none, whatever is expected.
        EXPECT_EQ(
            e.tabs[0].expected.max_water_velocity_m_s.has_value(),
            c.profiling && (c.current || (c.wave_height && c.wave_period && c.water_depth > 0)));
    }
}

TEST(ExpectedWater, TheCautionNamesTheTabAndBothFigures) {
    Plan plan = mooring();
    const double mv = max_velocity(plan);
    // Gives a whole number of tenths at least 0.1 m/s above the maximum: 3.27 becomes ceil(33.7) /
    // 10 = 3.4. The warning is then certain, and the current has a short decimal form to look for
    // in the texts.
    const double current = std::ceil(mv * 10 + 1) / 10;
    plan.panel.expected_current_m_s = current;
    const PlanEvaluation e = evaluate_plan(plan);
    // Stops the test here if the caution is missing, since the next check indexes the first
    // element.
    ASSERT_EQ(e.answers.cautions.size(), 1u);
    EXPECT_EQ(e.answers.cautions[0], "[3] - 600 kHz would see up to " + number_text(current) +
                                         " m/s, above its maximum velocity of " +
                                         number_text(mv, 3) + " m/s: its velocities would wrap.");
    EXPECT_NE(e.tabs[0].texts.warnings.find("*THE PINGS WOULD SEE UP TO " + number_text(current) +
                                            " m/s, ABOVE THE MAXIMUM VELOCITY OF " +
                                            number_text(mv, 3) + " m/s: VELOCITIES WOULD WRAP\n"),
              std::string::npos)
        << e.tabs[0].texts.warnings;
}

TEST(ExpectedWater, WavesAreTakenAtTheMeasuredBinNearestTheSurface) {
    // Down: the first bin, below the ADCP. Up: the last bin whose centre is still in the
    // water; bins past the surface do not count.
    const struct {
        // Looking down from 5 m the height is 40 - 5 - 1.5 = 33.5. Looking up from 30 m the first
        // centre is at 10 + 1.5 = 11.5, and the last one within 40 m is at 39.5, for bins of 1 m
        // or 2 m. From 1 m even the first bin is at 40.5 and is still the answer. An ADCP at 60 m,
        // deeper than the water, counts as on the seabed: 0 + 1.5 + 4 = 5.5.
        const char* orientation;
        int adcp_depth;
        double first_bin, bin_size;
        int bins;
        double height;  // above the seabed in 40 m of water
    } cases[] = {
        {"down", 5, 1.5, 1, 30, 33.5},  {"down", 0, 1.5, 1, 30, 38.5},
        {"down", 40, 1.5, 1, 30, -1.5}, {"up", 30, 1.5, 1, 50, 39.5},
        {"up", 30, 1.5, 1, 10, 20.5},   {"up", 30, 1.5, 2, 50, 39.5},
        {"up", 1, 1.5, 1, 30, 40.5},    {"up", 60, 1.5, 1, 5, 5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " from " << c.adcp_depth << " m, "
                                        << c.bins << " bins of " << c.bin_size << " m");
        PanelPlan panel;
        panel.water_depth_m = 40;
        panel.orientation = c.orientation;
        panel.adcp_depth_m = c.adcp_depth;
        TabPlan tab = default_tab_plan("3");
        tab.cwpbs_m = c.bin_size;
        tab.cwpbn = c.bins;
        // Exact equality of doubles works here because every figure in the table is a multiple of
        // one half, which binary holds without error.
        EXPECT_EQ(highest_bin_height_m(panel, tab, c.first_bin), c.height);

        panel.wave_height_m = 3;
        panel.wave_period_s = 9;
        // Filled by hand with just the first bin's distance, so the check rests on the geometry in
        // the row and not on a full evaluation.
        TabResults r;
        r.first_bin_m = c.first_bin;
        // Ties the two functions together: the waves must be taken at the very height checked
        // above, including heights below the seabed or above the surface.
        EXPECT_EQ(expected_water(panel, tab, r).wave_orbital_m_s,
                  orbital_velocity_m_s(3, 9, 40, c.height));
    }
    // A default panel yields no height at all rather than a zero, so callers must test the result
    // before using it.
    PanelPlan unknown;
    EXPECT_FALSE(highest_bin_height_m(unknown, default_tab_plan("3"), 1.5));
}

TEST(ExpectedWater, BinsAtOrBeyondTheObstacleAreCounted) {
    // Bins of 1 m from 1.5 m: bin i ends at 2 + i m.
    const struct {
        // With i counted from 0, the last of the 30 bins ends at 31 m, so an obstacle at 31 spoils
        // one bin and at 31.5 none. At 12 m, bins 10 to 29 reach it, which makes 20. A distance of
        // 0 is a real obstacle that spoils all 30, unlike a water depth of 0.
        double obstacle;
        int beyond;
    } cases[] = {{100, 0}, {31.5, 0}, {31, 1}, {30.9, 1}, {12, 20}, {2.5, 29}, {2, 30}, {0, 30}};
    PanelPlan panel;
    TabPlan tab = default_tab_plan("3");
    tab.cwpbs_m = 1;
    tab.cwpbn = 30;
    TabResults r;
    r.first_bin_m = 1.5;
    for (const auto& c : cases) {
        panel.obstacle_distance_m = c.obstacle;
        const ExpectedWater w = expected_water(panel, tab, r);
        EXPECT_EQ(w.bins_beyond_obstacle, c.beyond) << c.obstacle << " m";
        const std::string warning = expected_water_warnings(panel, tab, r);
        // The number after the semicolon is the count of bins short of the obstacle: 30 - 20 = 10
        // for an obstacle at 12 m. Comparing two booleans also checks that the text is absent when
        // no bin is spoiled.
        EXPECT_EQ(warning.find("AT OR BEYOND THE OBSTACLE AT " + number_text(c.obstacle, 2) +
                               " m; " + std::to_string(30 - c.beyond)) != std::string::npos,
                  c.beyond > 0)
            << warning;
    }
    // Without an obstacle the count has no value, which differs from the count of 0 for an
    // obstacle out of reach.
    panel.obstacle_distance_m.reset();
    EXPECT_FALSE(expected_water(panel, tab, r).bins_beyond_obstacle);
    panel.obstacle_distance_m = 12;
    tab.cwpon = false;
    EXPECT_FALSE(expected_water(panel, tab, r).bins_beyond_obstacle) << "nothing is measured";
}

TEST(ExpectedWater, AlkalinePacksInColdWaterAreCautioned) {
    // The rows sit on both sides of each limit: 9 °C cautions and 10 °C does not, while a reserve
    // of 19.5 % draws the advice and 20 % does not. The 2100 Wh rows stay silent even at 4 °C.
    const struct {
        int capacity_wh, temperature_c;
        double reserve_pct;
        bool caution, advises_reserve;
    } cases[] = {
        {440, 9, 10, true, true},    {440, 9, 20, true, false},  {440, 9, 19.5, true, true},
        {440, 10, 10, false, false}, {440, -2, 25, true, false}, {2100, 4, 10, false, false},
        {2100, 10, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity_wh << " Wh at " << c.temperature_c
                                        << " C, reserve " << c.reserve_pct);
        Plan plan = mooring();
        plan.panel.battery_capacity_wh = c.capacity_wh;
        plan.panel.temperature_c = c.temperature_c;
        plan.panel.battery_reserve_pct = c.reserve_pct;
        // The mooring has no expected current or waves, so a caution found here can't be about
        // wrapping.
        const std::vector<std::string> cautions = evaluate_plan(plan).answers.cautions;
        ASSERT_EQ(cautions.size(), c.caution ? 1u : 0u);
        if (!c.caution) continue;
        // The figures must agree with each other as well as appear: 4.0 of 5.2 Ah is 77 %.
        for (const char* figure : {"77 %", "6 °C", "4.0 of 5.2 Ah", "0.8"}) {
            EXPECT_NE(cautions[0].find(figure), std::string::npos) << figure;
        }
        EXPECT_EQ(
            cautions[0].find("reserve of at least 20 % (the plan keeps " +
                             whole_or_number_text(c.reserve_pct) + " %)") != std::string::npos,
            c.advises_reserve)
            << cautions[0];
    }
}

TEST(LagFit, TheProposedLagIsTheLongestThatKeepsUpWithTheWater) {
    // The fixed seed makes a failing round repeatable; the round number in the messages then finds
    // the plan.
    std::mt19937 rng(3708);
    int found = 0;
    for (int i = 0; i < 16; ++i) {
        Plan plan = random_small_plan(rng);
        const double mv = max_velocity(plan);
        // Written as a negation so that a NaN is skipped too, not just zero and below.
        if (!(mv > 0)) continue;  // the lag resolves nothing
        // Between 1.01 and 2 times the first tab's maximum, so that tab would wrap before the fit:
        // with a maximum of 2 m/s the current lies between 2.02 and 4.
        plan.panel.expected_current_m_s = mv * std::uniform_real_distribution<double>(1.01, 2)(rng);
        // Even rounds add waves, so the fit must answer to current and waves together; odd rounds
        // keep whatever waves the random plan has.
        if (i % 2 == 0) {
            plan.panel.water_depth_m = 50;
            plan.panel.wave_height_m = 1.5;
            plan.panel.wave_period_s = 7;
        }
        const PlanFit fit = fit_lag(plan);
        // A refusal is a valid outcome for a random plan, provided it gives this reason; it
        // doesn't count towards the plans found.
        if (!fit.plan) {
            EXPECT_TRUE(
                fit.refusal.starts_with("Nothing fits: no lag keeps the maximum velocity of "))
                << i << ": " << fit.refusal;
            continue;
        }
        ++found;
        ASSERT_FALSE(fit.changes.empty()) << i;
        const PlanEvaluation after = evaluate_plan(*fit.plan);
        EXPECT_FALSE(after.answers.velocities_wrap) << i;
        for (const FitChange& c : fit.changes) {
            // Skips the five characters of "tabs["; stoul then stops at the bracket, so
            // "tabs[2].cwpbb_lag_m" gives 2. The next line rebuilds the key from that number and
            // so checks the whole form.
            const std::size_t t = std::stoul(c.key.substr(5));
            EXPECT_EQ(c.key, "tabs[" + std::to_string(t) + "].cwpbb_lag_m");
            EXPECT_EQ(c.from, plan.tabs[t].cwpbb_lag_m);
            EXPECT_EQ(fit.plan->tabs[t].cwpbb_lag_m, c.to);
            if (c.to >= 99.99) continue;  // the box's longest lag
            // Starts from the fitted plan and lengthens one tab's lag by a millimetre. That tab
            // must wrap again, which shows the fit left no usable lag unused at that step.
            Plan longer = *fit.plan;
            longer.tabs[t].cwpbb_lag_m = lag_after(c.to);
            EXPECT_TRUE(warns_of_wrap(evaluate_plan(longer).tabs[t]))
                << i << ", tab " << t << ": " << number_text(lag_after(c.to))
                << " m still keeps up";
        }
        // Apply is one edit of the plan by the fit's changes, as the forms make it.
        const PlanEdit applied = set_settings(plan, fit_setting_changes(fit));
        ASSERT_TRUE(applied.plan) << applied.error;
        EXPECT_EQ(*applied.plan, *fit.plan) << i;
        EXPECT_FALSE(lag_fit_preview(plan, evaluate_plan(plan), fit).empty());
    }
    // Without this the test could pass with each round skipped or refused, having checked no fit.
    EXPECT_GT(found, 0) << "no random plan could be mended by its lag";
}

TEST(LagFit, RefusalsSayWhy) {
    Plan calm = mooring();
    // No current or waves are expected at this mooring, so there is no velocity to hold against
    // the maximum.
    EXPECT_EQ(fit_lag(calm).refusal,
              "Nothing to fit: no subsystem's pings would see water faster than its maximum "
              "velocity.");
    EXPECT_EQ(fit_lag(Plan{}).refusal, "Nothing to fit: the plan has no subsystem.");
    // A narrowband pulse resolves the same velocities whatever the lag.
    Plan torrent = mooring();
    torrent.tabs[0].cwpbb = 0;
    // The figure has to lie above the tab's maximum velocity, or the answer would be that there is
    // nothing to fit.
    torrent.panel.expected_current_m_s = 19;
    const PlanFit fit = fit_lag(torrent);
    EXPECT_FALSE(fit.plan);
    EXPECT_TRUE(
        fit.refusal.starts_with("Nothing fits: no lag keeps the maximum velocity of "
                                "[3] - 600 kHz above the 19.0 m/s its pings would see; "))
        << fit.refusal;
    EXPECT_TRUE(fit.refusal.ends_with("a lower frequency might.")) << fit.refusal;
}

TEST(ExpectedWater, FactsRoundTripThroughPlanFiles) {
    Plan plan = mooring();
    // Facts left unset are omitted from the file rather than written as empty or zero.
    const std::string plain = write_plan(plan);
    for (const char* key :
         {"expected_current_m_s", "wave_height_m", "wave_period_s", "obstacle_distance_m"}) {
        EXPECT_EQ(plain.find(key), std::string::npos)
            << "a plan without them does not name " << key;
        const PlanReadResult read = read_plan(plain);
        ASSERT_TRUE(read.plan) << read.error;
        EXPECT_EQ(*read.plan, plan);
    }
    plan.panel.expected_current_m_s = 1.25;
    // Zero is a value that was given, not an absent one, so it must come back from the file as 0
    // and not as unset.
    plan.panel.wave_height_m = 0;
    plan.panel.wave_period_s = 8.5;
    plan.panel.obstacle_distance_m = 12.75;
    const std::string text = write_plan(plan);
    const PlanReadResult back = read_plan(text);
    ASSERT_TRUE(back.plan) << back.error;
    EXPECT_EQ(*back.plan, plan);
    // Writing the plan read back gives the same text byte for byte, so opening and saving a file
    // does not alter it.
    EXPECT_EQ(write_plan(*back.plan), text);

    // Each is set and cleared through the one edit the forms use; a value out of range is kept
    // within it.
    const struct {
        const char* key;
        // A pointer to member lets one loop set, read and clear a different panel field in each
        // row.
        std::optional<double> PanelPlan::*member;
        double typed;
        double kept;
    } edits[] = {
        {"expected_current_m_s", &PanelPlan::expected_current_m_s, 1.5, 1.5},
        {"wave_height_m", &PanelPlan::wave_height_m, 99, 30},
        {"wave_period_s", &PanelPlan::wave_period_s, -3, 0},
        {"obstacle_distance_m", &PanelPlan::obstacle_distance_m, 12000, 11000},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.key);
        const Setting* s = find_setting(e.key, false);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, SettingKind::Position);
        EXPECT_NE(std::string(s->tooltip), "");
        // No tab index is passed, because these keys belong to the panel. Values out of range are
        // accepted and clamped, not refused: 99 is kept as 30 and -3 as 0.
        const PlanEdit set = set_setting(Plan{}, std::nullopt, e.key, e.typed);
        ASSERT_TRUE(set.plan) << set.error;
        EXPECT_EQ(set.plan->panel.*e.member, e.kept);
        // An empty value clears the field. It is applied to the plan just edited, so there is
        // something to clear.
        const PlanEdit cleared = set_setting(*set.plan, std::nullopt, e.key, SettingValue());
        ASSERT_TRUE(cleared.plan) << cleared.error;
        EXPECT_FALSE(cleared.plan->panel.*e.member);
    }
    EXPECT_NE(settings_json().find("\"tooltip\": \"The fastest current expected at the site"),
              std::string::npos);
}

TEST(ExpectedWater, TheProfileDrawsTheObstacleAndCrossesTheBinsItSpoils) {
    // Bins of 1 m from 1.5 m below an ADCP at 5 m; the obstacle 12 m below it, in bin 10.
    const ProfileInputs in{
        .adcp_depth_m = 5, .bin_size_m = 1, .bins = 30, .first_bin_m = 1.5, .wp_range_m = 100};
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up ? "looking up" : "looking down");
        ProfileInputs column = in;
        // Looking up, the 30 bins reach 31 m above the ADCP; from 50 m the last one ends at 19 m
        // depth, still in the water.
        if (up) column.adcp_depth_m = 50;
        ProfileBoundary water;
        water.looking_up = up;
        const ProfileGeometry g = profile_geometry(column, water, 12);
        ASSERT_TRUE(g.obstacle_m);
        // The obstacle is given as a distance from the ADCP but drawn as a depth: 5 + 12 = 17
        // looking down, 50 - 12 = 38 looking up.
        EXPECT_EQ(*g.obstacle_m, up ? 38 : 17);
        EXPECT_EQ(g.beyond_obstacle_bins, 20);
        // Each cell's flag is checked against the same bin test by index, then the total against
        // the flags, so count and drawing can't disagree.
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            EXPECT_EQ(g.cells[i].beyond_obstacle, bin_reaches(1.5, 1, static_cast<int>(i), 12))
                << i;
        }
        EXPECT_EQ(g.beyond_obstacle_bins,
                  std::count_if(g.cells.begin(), g.cells.end(),
                                [](const ProfileCell& c) { return c.beyond_obstacle; }));
        std::vector<std::string> texts;
        for (const ProfileLabel& l : profile_labels(g, 0.5)) texts.push_back(l.text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Obstacle 12.0 m from ADCP"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "20 bins at or past obstacle"),
                  texts.end());
    }
    // The same count as the tab's figures and warning.
    Plan plan;
    plan.panel.obstacle_distance_m = 12;
    plan.tabs.push_back(default_tab_plan("3"));
    const PlanEvaluation e = evaluate_plan(plan);
    const ProfileGeometry g = tab_profile(plan.panel, plan.tabs[0], e.tabs[0].results);
    EXPECT_EQ(e.tabs[0].expected.bins_beyond_obstacle, g.beyond_obstacle_bins);
    EXPECT_FALSE(profile_geometry(in).obstacle_m) << "no obstacle, none drawn";
}

TEST(ExpectedWater, TheReportsFirstPageShowsTheConditionsAndEveryCaution) {
    Plan plan = mooring();
    plan.panel.temperature_c = 4;
    // Taken after the temperature is set, so the current is above the maximum of the cold plan
    // that is evaluated below.
    plan.panel.expected_current_m_s = std::ceil(max_velocity(plan) * 10 + 1) / 10;
    plan.panel.wave_height_m = 1.5;
    plan.panel.wave_period_s = 8;
    plan.panel.obstacle_distance_m = 20;
    const PlanEvaluation e = evaluate_plan(plan);
    ASSERT_EQ(e.answers.cautions.size(), 2u) << "the velocities and the cold water";
    const Report r = report_of_plan(plan, e, "mooring.kelpra", "2026-12-18 09:00");
    std::vector<std::string> facts;
    for (const ReportRow& row : r.facts) facts.push_back(row.name + ": " + row.value);
    for (const std::string& fact :
         {"Expected current: " + number_text(*plan.panel.expected_current_m_s) + " m/s",
          std::string("Expected waves: 1.5 m high, 8.0 s period"),
          std::string("Obstacle: 20.0 m from the ADCP")}) {
        EXPECT_NE(std::find(facts.begin(), facts.end(), fact), facts.end()) << fact;
    }
    // The cautions must reach the report word for word, as whole entries of the verdict.
    for (const std::string& caution : e.answers.cautions) {
        EXPECT_NE(std::find(r.verdict.begin(), r.verdict.end(), caution), r.verdict.end())
            << caution;
    }
    // The parts follow a fixed order of current, waves and obstacle, joined by semicolons, with a
    // capital at the start and one full stop at the end.
    EXPECT_EQ(e.answers.conditions, "Expected current " +
                                        number_text(*plan.panel.expected_current_m_s) +
                                        " m/s; expected waves 1.5 m high, 8.0 s period; "
                                        "obstacle 20.0 m from the ADCP.");
    // Without any of them the report is as before.
    const Plan plain = mooring();
    const Report before = report_of_plan(plain, evaluate_plan(plain), "mooring.kelpra", "");
    // With no caution to add, the verdict is a single entry.
    EXPECT_EQ(before.verdict.size(), 1u);
    EXPECT_EQ(evaluate_plan(plain).answers.conditions, "");
}
