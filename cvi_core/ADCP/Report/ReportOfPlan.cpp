/*
 * Gathers a plan and its evaluation into the Report that the writers print. Most figures arrive as
 * texts the evaluation has already made; the code here picks, joins and labels them, and works out
 * only the energy shares, the dates and the trade-off. The helpers each build one part, and
 * report_of_plan calls them and then walks the tabs. Plan tabs and evaluated tabs are matched by
 * index, so both lists must be in the same order; the row loops stop at the shorter one.
 */
#include "ADCP/Report/ReportOfPlan.h"

#include <algorithm>
#include <cmath>

#include "ADCP/Evaluation/ExpectedWater.h"
#include "ADCP/Evaluation/PlanView.h"
#include "ADCP/Evaluation/ProfileGeometry.h"
#include "ADCP/Evaluation/Tradeoffs.h"
#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/DeploymentDates.h"
#include "ADCP/Predictor/PowerBreakdown.h"
#include "ADCP/Report/ReportRows.h"
#include "ADCP/Subsystem.h"

namespace kelpra {

namespace {

std::string wh_text(double wh) { return number_text(wh, 2) + " Wh"; }

// `text` without the unit its column heading names.
std::string bare(const std::string& text, const std::string& unit) {
    // The space before the unit is part of the match: "0.91 m" with "m" gives "0.91", while "0.15
    // m/s" with "m" comes back whole. A text without the unit, such as a dash, is unchanged.
    return text.ends_with(" " + unit) ? text.substr(0, text.size() - unit.size() - 1) : text;
}

// Each term of a tab's energy in Wh and as a share of the tab's total.
std::vector<ReportRow> energy_rows(const PowerBreakdown& breakdown) {
    // The terms and power_term_names() are matched by index, so the two must keep the same order.
    const auto wh = power_terms_wh(breakdown);
    double total = 0.0;
    // The sum has to be complete before the first row, since each share is taken of it.
    for (double w : wh) total += w;
    std::vector<ReportRow> rows;
    for (std::size_t i = 0; i < wh.size(); ++i) {
        rows.push_back({std::string(power_term_names()[i]),
                        wh_text(wh[i]) + " (" + share_text(wh[i], total) + ")"});
    }
    return rows;
}

// The local time `days` after the start, "never" for days without end, "not known" without
// a start; a plan that records nothing has no such date.
std::string date_after(const std::string& start, double days, bool records = true) {
    // This test comes first because an endurance figure has no meaning for a plan that records
    // nothing. The recovery date leaves the parameter at its default, since it depends on the
    // duration alone.
    if (!records) return "none, nothing is recorded";
    // The endless value must be caught before the date arithmetic. It needs no start, so "never"
    // is printed even when the start is not set.
    if (days == kForever) return "never";
    return local_time_after(start, days).value_or("not known");
}

// A latitude or longitude as "36.8° N" or "121.9° W".
std::string position_text(double degrees, const char* positive, const char* negative) {
    // The sign is carried by the letter alone: -121.9 with "E" and "W" gives "121.9° W". Zero
    // takes the positive letter.
    return number_text(std::abs(degrees)) + "\u00b0 " + (degrees < 0 ? negative : positive);
}

// What is deployed, where and until when. Facts that are not set are left out; the dates
// say "not known" while the start is not set.
std::vector<ReportRow> deployment_facts(const PanelPlan& p, const Endurance& e) {
    std::vector<ReportRow> facts;
    if (!p.site.empty()) facts.push_back({"Site", p.site});
    // Either coordinate may be set without the other. The comma is added only after a latitude, so
    // a longitude alone prints as "121.9° W" with nothing before it.
    if (p.latitude_deg || p.longitude_deg) {
        std::string where;
        if (p.latitude_deg) where = position_text(*p.latitude_deg, "N", "S");
        if (p.longitude_deg) {
            where += (where.empty() ? "" : ", ") + position_text(*p.longitude_deg, "E", "W");
        }
        facts.push_back({"Position", where});
    }
    // A depth of zero counts as not set.
    if (p.water_depth_m > 0) facts.push_back({"Water depth", number_text(p.water_depth_m) + " m"});
    // The loop variable is a plain reference so that the texts can be moved out of the temporary
    // list, which lives until the loop ends.
    for (ExpectedCondition& c : expected_conditions(p)) {
        facts.push_back({std::move(c.name), std::move(c.value)});
    }
    facts.push_back(
        {"Orientation", p.orientation == "up" ? "up (to the surface)" : "down (to the seabed)"});
    if (!p.serial.empty()) facts.push_back({"Serial", p.serial});
    facts.push_back({"Duration", std::to_string(p.deployment_duration_days) +
                                     (p.deployment_duration_days == 1 ? " day" : " days")});
    facts.push_back({"Ensemble interval", number_text(p.cei_s) + " s"});
    // Adding zero days puts the start through the same formatting as the dates below, and gives no
    // value when there is no start to print.
    facts.push_back({"Start", local_time_after(p.deployment_start, 0).value_or("not set")});
    facts.push_back({"Recovery", date_after(p.deployment_start, p.deployment_duration_days)});
    // Batteries and card each have their own endurance, so either date may fall before or after
    // the recovery.
    facts.push_back({"Batteries out", date_after(p.deployment_start, e.battery_days, e.records)});
    facts.push_back({"Card full", date_after(p.deployment_start, e.card_days, e.records)});
    return facts;
}

// A row per tab: what it measures, how well and at what cost; then the totals.
ReportTable subsystem_table(const Plan& plan, const PlanEvaluation& evaluation) {
    ReportTable t;
    // Units in the headings keep the columns narrow.
    t.columns = {"Subsystem",
                 "Bins x size (m)",
                 "Blank (m)",
                 "First bin (m)",
                 "Range (m)",
                 "Clean range (m)",
                 "Accuracy (m/s)",
                 "Max velocity (m/s)",
                 "Energy (Wh)",
                 "Share",
                 "Data"};
    // Summed ahead of the rows because the share column of the very first row already needs it.
    double total_wh = 0.0;
    for (const TabEvaluation& e : evaluation.tabs) total_wh += e.results.power_wh;
    for (std::size_t i = 0; i < plan.tabs.size() && i < evaluation.tabs.size(); ++i) {
        const TabPlan& tab = plan.tabs[i];
        const TabResults& r = evaluation.tabs[i].results;
        const TabTexts& text = evaluation.tabs[i].texts;
        const WaterColumn& water = evaluation.tabs[i].water;
        // With the water profile off, the bins cell says "off" and the other profile columns hold
        // a dash. Energy, share and data are still filled, so such a tab keeps its part in the
        // totals.
        const bool wp = tab.cwpon;
        const auto when_profiling = [wp](const std::string& text) { return wp ? text : "-"; };
        // The clean range is optional even while profiling; a missing one prints as a dash, not as
        // zero.
        const std::string clean = water.clean_range_m ? number_text(*water.clean_range_m, 2) : "-";
        // The cells follow the order of the headings above. A column added there needs a cell here
        // at the same place.
        t.rows.push_back(
            {tab_name(plan, i),
             wp ? std::to_string(tab.cwpbn) + " x " + number_text(tab.cwpbs_m) : "off",
             when_profiling(number_text(tab.cwpbl_m)), when_profiling(bare(text.first_bin, "m")),
             when_profiling(bare(text.wp_range, "m")), when_profiling(clean),
             when_profiling(bare(text.std, "m/s")), when_profiling(bare(text.max_velocity, "m/s")),
             number_text(r.power_wh, 2), share_text(r.power_wh, total_wh), text.data_usage});
    }
    // Totals under the last three columns: energy, share and data.
    t.totals = std::vector<std::string>(t.columns.size() - 3);
    // With 11 columns the row starts as 8 cells, "Total" and 7 empty ones; the three figures
    // appended next bring it back to 11. Totals for other columns would need a different count
    // than 3.
    t.totals.front() = "Total";
    t.totals.insert(t.totals.end(), {number_text(total_wh, 2), share_text(total_wh, total_wh),
                                     evaluation.totals.data_usage});
    return t;
}

// Every tab's warnings, without their leading "*"; a warning several tabs give is listed
// once after all their labels.
std::vector<std::string> all_warnings(const Plan& plan, const PlanEvaluation& evaluation) {
    // A list of pairs rather than a map keeps the warnings in the order in which they are first
    // met, tab by tab.
    std::vector<std::pair<std::string, std::string>> found;  // warning, labels
    for (std::size_t i = 0; i < plan.tabs.size() && i < evaluation.tabs.size(); ++i) {
        const std::string label = tab_name(plan, i);
        const TabTexts& texts = evaluation.tabs[i].texts;
        // The line break between the two texts keeps the last warning of one from running into the
        // first of the other. When either is empty it can leave a blank line, which is skipped
        // below.
        for (std::string w : text_lines(texts.warnings + "\n" + texts.profile_warning)) {
            // The star is removed before the comparison, so the same warning matches with or
            // without it.
            if (w.starts_with("*")) w.erase(0, 1);
            if (w.empty()) continue;
            auto same = std::find_if(found.begin(), found.end(),
                                     [&](const auto& f) { return f.first == w; });
            if (same == found.end()) {
                found.emplace_back(w, label);
            } else if (!same->second.ends_with(label)) {
                same->second += ", " + label;
            }
        }
    }
    std::vector<std::string> out;
    // Two tabs with the same warning give one line, such as "first label, second label: warning".
    for (const auto& [warning, labels] : found) out.push_back(labels + ": " + warning);
    return out;
}

// The plan file's name without its ".kelpra".
std::string plan_title(const std::string& plan_file) {
    const std::string ext = ".kelpra";
    // The name must be longer than the extension: "bay.kelpra" gives "bay", but a file called just
    // ".kelpra" keeps its name, so the title is not empty. The match is case-sensitive.
    return plan_file.size() > ext.size() && plan_file.ends_with(ext)
               ? plan_file.substr(0, plan_file.size() - ext.size())
               : plan_file;
}

}  // namespace

Report report_of_plan(const Plan& plan, const PlanEvaluation& evaluation,
                      const std::string& plan_file, const std::string& date) {
    Report r;
    // The plan's own name wins, then the file name; the fixed title is used only when both are
    // empty.
    r.title = !plan.panel.name.empty() ? plan.panel.name
              : plan_file.empty()      ? "Kelpra deployment plan"
                                       : plan_title(plan_file);
    r.date = date;
    r.plan_file = plan_file.empty() ? "none (not saved as a plan)" : plan_file;
    const PlanAnswers& a = evaluation.answers;
    r.facts = deployment_facts(plan.panel, a.endurance);
    // The verdict comes first and the cautions follow it, each as a line of its own.
    r.verdict = {a.verdict};
    r.verdict.insert(r.verdict.end(), a.cautions.begin(), a.cautions.end());
    // The colour is taken from the tone the view has already settled, not from the wording of the
    // verdict. A tone other than the two tested prints plain.
    r.verdict_tone = evaluation.view.tone == VerdictTone::Short     ? ReportTone::Warning
                     : evaluation.view.tone == VerdictTone::Caution ? ReportTone::Caution
                                                                    : ReportTone::Plain;
    r.reserve = a.reserve;
    r.turns = a.turns;
    r.derating = a.derating;
    r.notes = text_lines(plan.panel.notes);
    r.subsystems = subsystem_table(plan, evaluation);
    r.warnings = all_warnings(plan, evaluation);
    // The trade-off is computed here from the plan instead of being copied from the evaluation,
    // over the samples derived from the plan's own ensemble interval.
    r.tradeoff = plan_tradeoff(plan, interval_samples(plan.panel.cei_s));
    r.deployment = deployment_rows(plan.panel);

    const PanelTotals& t = evaluation.totals;
    r.totals = {
        {"Total Power Usage", t.power},
        {"Total Num Batteries", t.num_batteries_text},
        {"Battery energy used", std::to_string(t.battery_bar_percent) + "%: " + a.battery_bar},
        {"Total Data Usage", t.data_usage},
        {"Storage used", std::to_string(t.data_bar_percent) + "%"},
        {"Recording", t.recording_text},
        {"Water", t.salinity},
        {"Battery packs", evaluation.answers.derating},
    };
    // This row exists only when there is something to explain, so the number of totals rows
    // varies.
    if (!a.idle_note.empty()) r.totals.push_back({"Nothing recorded", a.idle_note});

    for (std::size_t i = 0; i < plan.tabs.size() && i < evaluation.tabs.size(); ++i) {
        const TabPlan& tab = plan.tabs[i];
        const TabResults& res = evaluation.tabs[i].results;
        const TabTexts& text = evaluation.tabs[i].texts;
        ReportTab out;
        out.label = tab_name(plan, i);
        out.settings = tab_setting_rows(tab);
        out.predictions = {
            {"Power Usage", text.power},
            {"Number of Batteries", text.num_batteries},
            {"Data Usage", text.data_usage},
            {"First Bin Position", text.first_bin},
            {"Water Profile Range", text.wp_range},
            {"Bottom Track Range", text.bt_range},
            {"Maximum Velocity", text.max_velocity},
            {"Standard Deviation", text.std},
        };
        out.summary = text_lines(text.summary);
        out.warnings = text_lines(text.warnings);
        // The profile's warnings go after the tab's own. Unlike in the combined list, the leading
        // stars and repeats are kept here.
        for (std::string& line : text_lines(text.profile_warning)) {
            out.warnings.push_back(std::move(line));
        }
        // The drawing needs the panel and the tab's results as well as its settings, so it cannot
        // be built from the tab alone.
        out.profile = tab_profile(plan.panel, tab, res);
        out.energy = energy_rows(res.power_terms);
        r.tabs.push_back(std::move(out));
    }
    r.command_lines = text_lines(evaluation.command_file);
    return r;
}

}  // namespace kelpra
