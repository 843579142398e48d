#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "ADCP/Evaluation/PlanAnswers.h"
#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/Endurance.h"
#include "ADCP/Predictor/SoundSpeed.h"

using namespace kelpra;

namespace {

using Json = nlohmann::ordered_json;

PanelPlan panel_at(int adcp_depth_m, double water_depth_m, const char* orientation) {
    PanelPlan p;
    p.adcp_depth_m = adcp_depth_m;
    p.water_depth_m = water_depth_m;
    p.orientation = orientation;
    return p;
}

// A tab of `bins` bins of `bin_m` whose first is centred `first_m` from the transducer: far
// edges at first + bin / 2, first + 3 bin / 2, ...
struct Bins {
    TabPlan tab;
    TabResults results;
};

Bins bins_of(double first_m, double bin_m, int bins, double wp_range_m = 1e9, int angle = 20) {
    Bins b;
    b.tab.cwpbs_m = bin_m;
    b.tab.cwpbn = bins;
    b.tab.beam_angle_deg = angle;
    b.results.first_bin_m = first_m;
    b.results.wp_range_m = wp_range_m;
    return b;
}

std::string opt_text(const std::optional<double>& v) {
    return v ? number_text(*v, 2) : std::string("none");
}

}  // namespace

TEST(WaterColumn, BoundaryAndCleanRange) {
    struct Row {
        const char* what;
        int adcp_m;
        double water_m;
        const char* orientation;
        int angle_deg;
        const char* boundary;
        const char* clean;
    };
    const Row rows[] = {
        {"up at 100 m, 20 degrees", 100, 0, "up", 20, "100.0", "93.97"},
        {"up, vertical beam: no side-lobe zone", 100, 0, "up", 0, "100.0", "100.0"},
        {"up, 25 degrees", 100, 0, "up", 25, "100.0", "90.63"},
        {"up, 30 degrees", 100, 0, "up", 30, "100.0", "86.6"},
        {"up, water depth given changes nothing", 100, 400, "up", 20, "100.0", "93.97"},
        {"up at the surface", 0, 0, "up", 20, "0.0", "0.0"},
        {"down to the seabed", 50, 150, "down", 20, "100.0", "93.97"},
        {"down, 30 degrees", 50, 150, "down", 30, "100.0", "86.6"},
        {"down, ADCP below the water depth", 60, 40, "down", 20, "0.0", "0.0"},
        {"down, water depth unknown", 50, 0, "down", 20, "none", "none"},
    };
    for (const Row& r : rows) {
        const Bins b = bins_of(1, 1, 10, 1e9, r.angle_deg);
        const WaterColumn w =
            water_column(panel_at(r.adcp_m, r.water_m, r.orientation), b.tab, b.results);
        EXPECT_EQ(opt_text(w.boundary_distance_m), r.boundary) << r.what;
        EXPECT_EQ(opt_text(w.clean_range_m), r.clean) << r.what;
        EXPECT_EQ(w.bins_beyond_clean_range.has_value(), w.clean_range_m.has_value()) << r.what;
        EXPECT_EQ(w.bins_beyond_boundary.has_value(), w.clean_range_m.has_value()) << r.what;
    }
    EXPECT_EQ(number_text(clean_range_m(100, 25), 2), "90.63");
}

TEST(WaterColumn, BinCountsAtTheirEdges) {
    // Far edges at 1.5, 2.5, ... 10.5 m.
    struct Row {
        const char* what;
        double limit_m;
        int beyond;
        int within;
    };
    const Row rows[] = {
        {"the last far edge on the limit is within", 10.5, 0, 10},
        {"just short of the last far edge", 10.499999, 1, 9},
        {"the first far edge on the limit", 1.5, 9, 1},
        {"before the first far edge", 1.49, 10, 0},
        {"a centre on the limit does not count", 5.0, 6, 4},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(bins_beyond(1.0, 1.0, 10, r.limit_m), r.beyond) << r.what;
        EXPECT_EQ(bins_within(1.0, 1.0, r.limit_m, 10), r.within) << r.what;
    }
    EXPECT_EQ(bins_within(1.0, 1.0, 1000, 200), 200) << "never more than the box holds";

    // The three counts of one tab, looking up from 10 m with vertical beams.
    Bins b = bins_of(1.0, 1.0, 12, 7.5, 0);
    const WaterColumn w = water_column(panel_at(10, 0, "up"), b.tab, b.results);
    EXPECT_EQ(w.bins_beyond_predicted_range, 5);  // 8.5 ... 12.5
    EXPECT_EQ(w.bins_beyond_boundary, 3);         // 10.5, 11.5, 12.5
    EXPECT_EQ(w.bins_beyond_clean_range, 3);
    // No bins are measured with water profiling off.
    b.tab.cwpon = false;
    const WaterColumn off = water_column(panel_at(10, 0, "up"), b.tab, b.results);
    EXPECT_EQ(off.bins_beyond_predicted_range, 0);
    EXPECT_EQ(off.bins_beyond_boundary, 0);
    EXPECT_EQ(fit_bins(panel_at(10, 0, "up"), b.tab, b.results), std::nullopt);
}

TEST(WaterColumn, WarningsInWords) {
    // Far edges at 4, 8, ... 120 m.
    Bins b = bins_of(2.0, 4.0, 30, 30.5);
    EXPECT_EQ(water_column_warnings(panel_at(100, 0, "up"), b.tab, b.results),
              "*7 BINS LIE IN THE SIDE-LOBE ZONE BEYOND THE CLEAN RANGE OF 93.97 m; 23 BINS "
              "WOULD FIT\n"
              "*5 BINS LIE BEYOND THE SURFACE AT 100.0 m; 25 BINS WOULD FIT\n");
    EXPECT_EQ(fit_bins(panel_at(100, 0, "up"), b.tab, b.results), 23);
    EXPECT_EQ(predicted_range_warning(b.tab, b.results),
              "*23 BINS LIE BEYOND THE PREDICTED PROFILE RANGE OF 30.5 m; 7 BINS WOULD FIT\n");

    b.tab.cbton = true;
    b.results.bt_range_m = 80.5;
    EXPECT_EQ(water_column_warnings(panel_at(50, 150, "down"), b.tab, b.results),
              "*7 BINS LIE IN THE SIDE-LOBE ZONE BEYOND THE CLEAN RANGE OF 93.97 m; 23 BINS "
              "WOULD FIT\n"
              "*5 BINS LIE BEYOND THE SEABED AT 100.0 m; 25 BINS WOULD FIT\n"
              "*BOTTOM TRACK CANNOT REACH THE SEABED AT 100.0 m: ITS RANGE IS 80.5 m\n");
    EXPECT_EQ(water_column_warnings(panel_at(100, 0, "up"), b.tab, b.results).find("BOTTOM"),
              std::string::npos)
        << "looking up, bottom track looks at no seabed";

    // One bin, in words of one.
    const Bins one = bins_of(2.0, 4.0, 2, 5.0);
    EXPECT_EQ(predicted_range_warning(one.tab, one.results),
              "*1 BIN LIES BEYOND THE PREDICTED PROFILE RANGE OF 5.0 m; 1 BIN WOULD FIT\n");

    // With the water column unknown nothing is said, however many bins there are.
    EXPECT_EQ(water_column_warnings(panel_at(50, 0, "down"), b.tab, b.results), "");
    EXPECT_EQ(fit_bins(panel_at(50, 0, "down"), b.tab, b.results), std::nullopt);
    // A clean range shorter than the first bin still leaves the box's one bin.
    EXPECT_EQ(fit_bins(panel_at(1, 0, "up"), b.tab, b.results), 1);
}

TEST(WaterColumn, TheWindowsEvaluationCarriesIt) {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("3"));
    plan.tabs[0].cwpbs_m = 4.0;
    const PlanEvaluation unknown = evaluate_plan(plan);
    EXPECT_EQ(unknown.tabs[0].water.boundary_distance_m, std::nullopt);

    plan.panel.adcp_depth_m = 100;
    plan.panel.orientation = "up";
    const PlanEvaluation up = evaluate_plan(plan);
    const TabEvaluation& t = up.tabs[0];
    EXPECT_EQ(number_text(*t.water.clean_range_m, 2), "93.97");
    EXPECT_EQ(t.water, water_column(plan.panel, plan.tabs[0], t.results));
    // The tab's warnings gain the water column's, after those it had.
    EXPECT_EQ(t.texts.warnings, unknown.tabs[0].texts.warnings +
                                    water_column_warnings(plan.panel, plan.tabs[0], t.results));
    EXPECT_NE(t.texts.warnings.find("SIDE-LOBE ZONE"), std::string::npos);
}

TEST(WaterColumn, ProfileLooksTheWayTheTransducersLook) {
    // Up from 100 m: bins above the transducer, the surface at depth 0 on the axis.
    Bins b = bins_of(2.0, 4.0, 30, 30.5);
    PanelPlan panel = panel_at(100, 0, "up");
    b.tab.cwpbl_m = 0.0;
    const ProfileGeometry up = tab_profile(panel, b.tab, b.results);
    EXPECT_TRUE(up.looking_up);
    EXPECT_EQ(up.boundary_m, 0.0);
    EXPECT_NEAR(*up.clean_end_m, 100 - 93.9693, 1e-4);
    EXPECT_DOUBLE_EQ(up.cells.front().bottom_m, 100.0);
    EXPECT_DOUBLE_EQ(up.cells.front().top_m, 96.0);
    // Past the surface there is nothing to draw: the last bin has no height there, no depth
    // on the axis is negative, and the bins past it are those the warning counts.
    EXPECT_DOUBLE_EQ(up.cells.back().top_m, 0.0);
    EXPECT_DOUBLE_EQ(up.cells.back().bottom_m, 0.0);
    EXPECT_TRUE(up.cells.back().beyond_boundary);
    EXPECT_FALSE(up.cells.front().beyond_boundary);
    EXPECT_DOUBLE_EQ(up.axis_top_m, 0.0);
    for (double t : up.ticks_m) EXPECT_GE(t, 0.0);
    EXPECT_GE(up.axis_bottom_m, 100.0);
    const WaterColumn up_water = water_column(panel, b.tab, b.results);
    EXPECT_EQ(up.beyond_boundary_bins, *up_water.bins_beyond_boundary);
    EXPECT_EQ(up.unreachable_bins, up_water.bins_beyond_predicted_range);
    const std::string warning = water_column_warnings(panel, b.tab, b.results);
    EXPECT_NE(warning.find("*" + std::to_string(up.beyond_boundary_bins) +
                           " BINS LIE BEYOND THE SURFACE"),
              std::string::npos)
        << warning;
    // The profile's end is drawn at the surface and still labelled with its length.
    EXPECT_DOUBLE_EQ(*up.configured_end_m, 0.0);
    EXPECT_DOUBLE_EQ(up.configured_m, 120.0);

    // Down onto a seabed 50 m below: the bins past it are marked, as many as the warning says.
    const ProfileGeometry shallow = tab_profile(panel_at(10, 60, "down"), b.tab, b.results);
    const WaterColumn shallow_water = water_column(panel_at(10, 60, "down"), b.tab, b.results);
    EXPECT_GT(shallow.beyond_boundary_bins, 0);
    EXPECT_EQ(shallow.beyond_boundary_bins, *shallow_water.bins_beyond_boundary);

    // Down with the seabed known: the axis reaches the seabed.
    panel = panel_at(10, 400, "down");
    const ProfileGeometry down = tab_profile(panel, b.tab, b.results);
    EXPECT_FALSE(down.looking_up);
    EXPECT_EQ(down.boundary_m, 400.0);
    EXPECT_GE(down.axis_bottom_m, 400.0);
    EXPECT_DOUBLE_EQ(down.cells.front().top_m, 10.0);

    // Unknown and down: no boundary, the drawing of old.
    const ProfileGeometry plain = tab_profile(panel_at(10, 0, "down"), b.tab, b.results);
    EXPECT_EQ(plain.boundary_m, std::nullopt);
    EXPECT_EQ(plain.clean_end_m, std::nullopt);
    EXPECT_LE(plain.axis_bottom_m, 200.0);
}

// The profile's labels: each names its line in its own words (the ADCP by depth, the rest by
// distance from the ADCP), none over another, in the order of their lines, each at its line
// where no other line is near. The case: a 300 kHz tab 80 m down looking up, its profile
// range past the surface, the configured bins and the clean range close below it.
TEST(ProfileLabels, EachBesideItsLineNoneOverAnother) {
    const ProfileInputs in{.adcp_depth_m = 80,
                           .water_profile_on = true,
                           .blank_m = 2,
                           .bin_size_m = 4,
                           .bins = 17,
                           .first_bin_m = 4,
                           .wp_range_m = 130.32,
                           .bottom_track_on = true,
                           .bt_range_m = 31.9};
    const ProfileGeometry g =
        profile_geometry(in, {.looking_up = true,
                              .boundary_distance_m = 80,
                              .clean_range_m = 80 * std::cos(20 * M_PI / 180)});
    const double h = 5.0;  // metres of the axis one label takes
    const std::vector<ProfileLabel> labels = profile_labels(g, h);
    struct Expected {
        ProfileMark mark;
        std::string text;
        double line_m;
    };
    const Expected expected[] = {
        {ProfileMark::boundary, "Surface 80.0 m from ADCP", 0.0},
        {ProfileMark::profile, "Profile 130.32 m from ADCP", 0.0},
        {ProfileMark::clean, "Clean 75.18 m from ADCP", 80 - 80 * std::cos(20 * M_PI / 180)},
        {ProfileMark::configured, "Configured 70.0 m from ADCP", 10.0},
        {ProfileMark::bottom_track, "Bottom track 31.9 m from ADCP", 80 - 31.9},
        {ProfileMark::adcp, "ADCP at 80.0 m depth", 80.0},
    };
    ASSERT_EQ(labels.size(), std::size(expected));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_EQ(labels[i].mark, expected[i].mark);
        EXPECT_EQ(labels[i].text, expected[i].text);
        EXPECT_NEAR(labels[i].line_m, expected[i].line_m, 1e-9);
    }
    // The four close to the surface stand as a run from the top of the axis down; the bottom
    // track's and the ADCP's sit at their lines.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(labels[i].at_m, g.axis_top_m + i * h);
    EXPECT_DOUBLE_EQ(labels[4].at_m, labels[4].line_m);
    EXPECT_DOUBLE_EQ(labels[5].at_m, 80.0);
    // With room enough, every label sits at its line but where two lines coincide.
    const std::vector<ProfileLabel> roomy = profile_labels(g, 0.5);
    EXPECT_DOUBLE_EQ(roomy[2].at_m, roomy[2].line_m);
    EXPECT_DOUBLE_EQ(roomy[3].at_m, roomy[3].line_m);

    // Down onto a seabed: the seabed said as a distance too; bins beyond it and beyond the
    // profile's reach counted in words.
    const ProfileGeometry down = profile_geometry({.adcp_depth_m = 10,
                                                   .water_profile_on = true,
                                                   .blank_m = 1,
                                                   .bin_size_m = 2,
                                                   .bins = 30,
                                                   .first_bin_m = 2,
                                                   .wp_range_m = 40},
                                                  {.boundary_distance_m = 50, .clean_range_m = 47});
    std::vector<std::string> texts;
    for (const ProfileLabel& l : profile_labels(down, 2)) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ADCP at 10.0 m depth", "Profile 40.0 m from ADCP",
                                               "Clean 47.0 m from ADCP", "Seabed 50.0 m from ADCP",
                                               "11 bins unreachable", "6 bins past seabed",
                                               "Configured 61.0 m from ADCP"}))
        << "in the order of their lines";
}

// On random water columns and label heights: never one label over another, their order that
// of their lines, every one within half a label of the axis, and a label whose line has no
// other within a label's height (and room to stand) at its line.
TEST(ProfileLabels, NeverOverlapOnRandomColumns) {
    std::mt19937 rng(33);
    std::uniform_real_distribution<double> metres(0.0, 120.0);
    for (int i = 0; i < 400; ++i) {
        const bool up = rng() % 2 == 0;
        const ProfileGeometry g = profile_geometry(
            {.adcp_depth_m = std::floor(metres(rng)),
             .water_profile_on = rng() % 4 != 0,
             .blank_m = metres(rng) / 20,
             .bin_size_m = 0.5 + metres(rng) / 30,
             .bins = static_cast<int>(rng() % 60) + 1,
             .first_bin_m = 1 + metres(rng) / 20,
             .wp_range_m = metres(rng),
             .bottom_track_on = rng() % 2 == 0,
             .bt_range_m = metres(rng)},
            {.looking_up = up,
             .boundary_distance_m = rng() % 3 ? std::optional(metres(rng)) : std::nullopt,
             .clean_range_m = metres(rng)});
        const double span = g.axis_bottom_m - g.axis_top_m;
        const double h = span * (0.01 + (rng() % 100) / 800.0);
        const std::vector<ProfileLabel> labels = profile_labels(g, h);
        const bool room = static_cast<double>(labels.size()) * h <= span + h;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const ProfileLabel& l = labels[k];
            SCOPED_TRACE(std::to_string(i) + ": " + l.text);
            if (k > 0) {
                EXPECT_GE(l.at_m - labels[k - 1].at_m, h * (1 - 1e-9));
                EXPECT_GE(l.line_m, labels[k - 1].line_m);
            }
            if (!room) continue;
            EXPECT_GE(l.at_m, g.axis_top_m - 1e-9 * span);
            EXPECT_LE(l.at_m, g.axis_bottom_m + 1e-9 * span);
            // Far enough from every other line and from the axis's ends that no run of the
            // others, however it is kept within the axis, reaches it.
            const double clear = static_cast<double>(labels.size()) * h;
            bool alone = l.line_m - g.axis_top_m >= clear && g.axis_bottom_m - l.line_m >= clear;
            for (const ProfileLabel& other : labels) {
                if (&other != &l && std::abs(other.line_m - l.line_m) <= clear) alone = false;
            }
            if (alone) {
                EXPECT_NEAR(l.at_m, l.line_m, 1e-9 * span);
            }
        }
    }
}

// The tab's own warnings: range tracking on a bin the profile lacks, and pinging that
// measures nothing yet is counted.
TEST(TabWarnings, WhatTheFiguresDoNotSay) {
    struct Case {
        const char* what;
        std::function<void(TabPlan&)> change;
        std::string warning;  // empty: none of these
    };
    const std::string both_off =
        "*WATER PROFILE AND BOTTOM TRACK ARE BOTH OFF: NOTHING IS MEASURED, YET THE PINGING "
        "STILL COUNTS IN THE ENERGY AND BATTERIES\n";
    const Case cases[] = {
        {"the default tab", [](TabPlan&) {}, ""},
        {"both off", [](TabPlan& t) { t.cwpon = false; }, both_off},
        {"bottom track alone",
         [](TabPlan& t) {
             t.cwpon = false;
             t.cbton = true;
         },
         ""},
        {"range tracking to the last bin",
         [](TabPlan& t) {
             t.cwprt_mode = 1;
             t.cwpbn = 17;
             t.cwprt_max_bin = 16;
         },
         ""},
        {"range tracking past it",
         [](TabPlan& t) {
             t.cwprt_mode = 1;
             t.cwpbn = 17;
             t.cwprt_max_bin = 34;
         },
         "*RANGE TRACKING NAMES BIN 34 BUT THE LAST BIN IS 16 (BINS COUNT FROM 0)\n"},
        {"a minimum bin past it",
         [](TabPlan& t) {
             t.cwprt_mode = 1;
             t.cwpbn = 17;
             t.cwprt_min_bin = 20;
             t.cwprt_max_bin = 3;
         },
         "*RANGE TRACKING NAMES BIN 20 BUT THE LAST BIN IS 16 (BINS COUNT FROM 0)\n"},
        {"by pressure, the bins unused",
         [](TabPlan& t) {
             t.cwprt_mode = 2;
             t.cwpbn = 17;
             t.cwprt_max_bin = 34;
         },
         ""},
        {"water profile off: no CWPRT written",
         [](TabPlan& t) {
             t.cwpon = false;
             t.cbton = true;
             t.cwprt_mode = 1;
             t.cwpbn = 17;
             t.cwprt_max_bin = 34;
         },
         ""},
    };
    const PanelPlan panel;
    for (const Case& c : cases) {
        TabPlan tab = default_tab_plan("4");
        c.change(tab);
        const std::string warnings = tab_texts(panel, tab, predict_tab(panel, 1, tab)).warnings;
        for (const char* start : {"*RANGE TRACKING", "*WATER PROFILE AND BOTTOM TRACK"}) {
            const auto at = warnings.find(start);
            const bool expected = c.warning.rfind(start, 0) == 0;
            EXPECT_EQ(at != std::string::npos, expected) << c.what << ": " << warnings;
            if (expected && at != std::string::npos) {
                EXPECT_EQ(warnings.substr(at, c.warning.size()), c.warning) << c.what;
            }
        }
    }
}

TEST(Reserve, VerdictKeepsTheReserve) {
    // 30 days, two packs of 374 Wh usable, no self-discharge.
    struct Row {
        const char* what;
        double needed;  // batteries
        double reserve_pct;
        bool below;
        const char* verdict_end;
    };
    const Row rows[] = {
        {"plenty left", 1.5, 10, false, "the plan fits 30 days."},
        {"just the reserve left", 1.79, 10, false, "the plan fits 30 days."},
        {"less than the reserve left", 1.9, 10, true,
         "the plan fits 30 days, but with less than 10 % reserve."},
        {"no reserve asked", 1.99, 0, false, "the plan fits 30 days."},
        {"a part percent", 1.99, 2.5, true,
         "the plan fits 30 days, but with less than 2.5 % reserve."},
        {"does not last: no reserve to speak of", 2.5, 10, false, "packs needed, 2 fitted."},
    };
    for (const Row& r : rows) {
        EnduranceInputs in;
        in.duration_days = 30;
        in.batteries_fitted = 2;
        in.battery_capacity_wh = 440;
        in.battery_derate = 0.85;
        in.card_bytes = 1e12;
        in.energy_wh = r.needed * 374;
        in.batteries_needed = r.needed;
        in.battery_reserve_pct = r.reserve_pct;
        const Endurance e = deployment_endurance(in);
        EXPECT_EQ(e.below_reserve, r.below) << r.what;
        const std::string verdict = endurance_verdict(in, e);
        EXPECT_TRUE(verdict.ends_with(r.verdict_end)) << r.what << ": " << verdict;
    }

    // The plan's reserve reaches the answers, with the derating counted.
    PanelPlan panel;
    panel.deployment_duration_days = 30;
    TabResults tab;
    tab.power_wh = 700;
    tab.num_batteries = 1.9;
    const PlanAnswers a = plan_answers(panel, {tab}, {0.85, 8.8});
    EXPECT_TRUE(a.below_reserve);
    EXPECT_FALSE(a.battery_warning);
    EXPECT_EQ(a.derating,
              "Each 440 Wh pack counts as 374.0 Wh (derated to 85.0 %), less 8.8 Wh a year of "
              "self-discharge.");
    panel.battery_reserve_pct = 0;
    EXPECT_FALSE(plan_answers(panel, {tab}, {0.85, 8.8}).below_reserve);
}

TEST(DeploymentFacts, PlanFilesKeepThemAndOlderFilesOpenUnchanged) {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("4"));
    const std::string older = write_plan(plan);
    EXPECT_EQ(older.find("orientation"), std::string::npos) << "defaults are not written";
    EXPECT_EQ(older.find("battery_reserve_pct"), std::string::npos);
    EXPECT_EQ(*read_plan(older).plan, plan);

    PanelPlan& p = plan.panel;
    p.name = "Mooring \"K3\"";
    p.site = "Kelp bed, north end";
    p.latitude_deg = -33.856159;
    p.longitude_deg = 151.215256;
    p.serial = "SN-0042";
    p.notes = "Two lines\nof notes.";
    p.water_depth_m = 120.5;
    p.orientation = "up";
    p.battery_reserve_pct = 0;
    const std::string text = write_plan(plan);
    const PlanReadResult read = read_plan(text);
    ASSERT_TRUE(read.plan) << read.error;
    EXPECT_EQ(*read.plan, plan);
    EXPECT_EQ(read.notice, "");
    EXPECT_EQ(write_plan(*read.plan), text);
    // A latitude of 0 is a position, not an absent one.
    plan.panel.latitude_deg = 0.0;
    EXPECT_EQ(read_plan(write_plan(plan)).plan->panel.latitude_deg, 0.0);
}

TEST(DeploymentFacts, RefusedOrKeptWithinTheBoxes) {
    Plan plan;
    plan.tabs.push_back(default_tab_plan("4"));
    const auto with = [&](const char* key, const Json& value) {
        Json doc = Json::parse(write_plan(plan));
        doc["panel"][key] = value;
        return read_plan(doc.dump());
    };
    struct Refused {
        const char* key;
        Json value;
        const char* error;
    };
    const Refused refused[] = {
        {"orientation", "sideways",
         "Orientation cannot be \"sideways\": its list holds \"down\" (Down (seabed)), \"up\" (Up "
         "(surface))."},
        {"orientation", "UP", "Orientation cannot be \"UP\""},
        {"name", 42, "Name should be a text, not 42."},
        {"notes", nullptr, "Notes should be a text, not an empty value."},
        {"latitude_deg", "45N", "Latitude (deg) should be a number, not \"45N\"."},
        {"water_depth_m", true, "Water Depth (m) should be a number, not true."},
        {"serial", std::string(801, 'x'), "Serial is longer than a plan keeps (200 characters)."},
    };
    for (const Refused& r : refused) {
        const PlanReadResult read = with(r.key, r.value);
        EXPECT_FALSE(read.plan) << r.key;
        EXPECT_NE(read.error.find(r.error), std::string::npos) << r.key << ": " << read.error;
    }
    struct Kept {
        const char* key;
        double value;
        const char* notice;
    };
    const Kept kept[] = {
        {"latitude_deg", 91, "Latitude (deg) from 91.0 to 90.0"},
        {"longitude_deg", -200, "Longitude (deg) from -200.0 to -180.0"},
        {"water_depth_m", -5, "Water Depth (m) from -5.0 to 0.0"},
        {"water_depth_m", 12.25, "Water Depth (m) from 12.25 to 12.3"},
        {"battery_reserve_pct", 150, "Battery Reserve (%) from 150.0 to 90.0"},
    };
    for (const Kept& k : kept) {
        const PlanReadResult read = with(k.key, k.value);
        ASSERT_TRUE(read.plan) << k.key << ": " << read.error;
        EXPECT_EQ(read.notice, std::string("Values brought within their limits: ") + k.notice + ".")
            << k.key;
    }
}

TEST(DeploymentFacts, LatitudeTurnsDepthIntoPressure) {
    // At 1000 m the pressure, and so the speed, is higher towards the poles.
    const double equator = sea_water_sound_speed(10, 35, 1000, 0).m_s;
    const double pole = sea_water_sound_speed(10, 35, 1000, 90).m_s;
    EXPECT_GT(pole, equator);
    EXPECT_LT(pole - equator, 0.1);
    EXPECT_EQ(sea_water_sound_speed(10, 35, 1000).m_s, sea_water_sound_speed(10, 35, 1000, 45).m_s);

    PanelPlan panel;
    panel.sound_speed_calculated = true;
    panel.adcp_depth_m = 9000;
    const double at_45 = with_sound_speed(panel).speed_of_sound_m_s;
    panel.latitude_deg = 80;
    EXPECT_GT(with_sound_speed(panel).speed_of_sound_m_s, at_45);
}
