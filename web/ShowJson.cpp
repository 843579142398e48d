/*
 * Turns an evaluated plan into the JSON the page's script draws from. One function has each wanted
 * tab's geometry computed from the plan and its results and writes it out as a diagram; the other
 * copies view state already held in the evaluation and needs no plan. Both walk the evaluation's
 * tabs in order and push one entry per tab, so an array index is the tab's index. They share no
 * mutable state and can be called in either order.
 */
#include "ShowJson.h"

#include <array>

#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/Evaluation/ProfileGeometry.h"

using kelpra::Plan;
using kelpra::PlanEvaluation;
using kelpra::profile_labels;
using kelpra::ProfileCell;
using kelpra::ProfileGeometry;
using kelpra::ProfileLabel;
using kelpra::tab_profile;
using Json = nlohmann::ordered_json;

namespace {

// The page draws the profile's labels 13 units apart on a plot 234 units high (profile.js).
constexpr double kPageLabelShare = 13.0 / 234.0;
// The class of each kind of label in the page's drawing, in ProfileMark's order.
constexpr std::array<const char*, 10> mark_names{"ink", "ink",     "clean", "ink", "range",
                                                 "bt",  "unreach", "ink",   "ink", "ink"};

}  // namespace

Json profiles_of(const Plan& plan, const PlanEvaluation& e, int only) {
    Json out = Json::array();
    // The evaluation sets the count, and the same index reads `plan.tabs`, so the plan must be the
    // one evaluated, with its tabs in the same order.
    for (std::size_t i = 0; i < e.tabs.size(); ++i) {
        // The sign is tested first, so -1 never reaches the cast. With `only` 1 and three tabs the
        // result is null, profile, null; an index past the last tab gives all nulls.
        if (only >= 0 && i != static_cast<std::size_t>(only)) {
            out.push_back(nullptr);
            continue;
        }
        const ProfileGeometry g = tab_profile(plan.panel, plan.tabs[i], e.tabs[i].results);
        // An empty optional becomes JSON null, so its key stays present and a missing distance
        // can't be mistaken for 0.
        const auto opt = [](const std::optional<double>& v) { return v ? Json(*v) : Json(); };
        Json cells = Json::array();
        for (const ProfileCell& c : g.cells) {
            // Bins past the boundary and those an obstacle spoils are drawn alike.
            cells.push_back(
                {c.top_m, c.bottom_m, c.reachable, c.beyond_boundary || c.beyond_obstacle});
        }
        Json labels = Json::array();
        // The label spacing is a share of the plot's height, so it is scaled to metres by the axis
        // length: an axis from 2 to 20 m spans 18 m, and 18 * 13 / 234 keeps labels 1 m apart.
        const double span = g.axis_bottom_m - g.axis_top_m;
        for (const ProfileLabel& l : profile_labels(g, kPageLabelShare * span)) {
            labels.push_back({{"text", l.text},
                              {"mark", mark_names[static_cast<std::size_t>(l.mark)]},
                              {"line_m", l.line_m},
                              {"at_m", l.at_m}});
        }
        out.push_back({{"transducer_m", g.transducer_m},
                       {"blank_end_m", g.blank_end_m},
                       {"cells", cells},
                       {"unreachable_bins", g.unreachable_bins},
                       {"beyond_boundary_bins", g.beyond_boundary_bins},
                       {"configured_end_m", opt(g.configured_end_m)},
                       {"wp_range_end_m", opt(g.wp_range_end_m)},
                       {"bt_range_end_m", opt(g.bt_range_end_m)},
                       {"configured_m", g.configured_m},
                       {"wp_range_m", g.wp_range_m},
                       {"bt_range_m", g.bt_range_m},
                       {"looking_up", g.looking_up},
                       {"boundary_m", opt(g.boundary_m)},
                       {"clean_end_m", opt(g.clean_end_m)},
                       {"obstacle_m", opt(g.obstacle_m)},
                       {"beyond_obstacle_bins", g.beyond_obstacle_bins},
                       {"axis_top_m", g.axis_top_m},
                       {"axis_bottom_m", g.axis_bottom_m},
                       {"ticks_m", g.ticks_m},
                       {"tick_texts", g.tick_texts},
                       {"labels", labels}});
    }
    return out;
}

Json view_of(const PlanEvaluation& e, int only) {
    Json tabs = Json::array();
    for (std::size_t i = 0; i < e.tabs.size(); ++i) {
        const kelpra::TabEvaluation& t = e.tabs[i];
        if (only >= 0 && i != static_cast<std::size_t>(only)) {
            tabs.push_back(nullptr);
            continue;
        }
        tabs.push_back({{"disabled", t.view.disabled},
                        {"fit_bins", t.view.fit_bins ? Json(*t.view.fit_bins) : Json()},
                        {"fit_bins_tooltip", t.view.fit_bins_tooltip}});
    }
    // The plan-wide fields are filled in whatever `only` is; it blanks entries of `tabs` alone.
    return {{"disabled", e.view.disabled},
            {"tone", kelpra::verdict_tone_name(e.view.tone)},
            {"command_file_refusal", e.view.command_file_refusal},
            {"tabs", tabs}};
}
