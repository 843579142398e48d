/*
 * Fills a Report with a fixed title, the deployment settings, the combined totals, one section per
 * tab, the command file and the verdict. The evaluation supplies the predictions as finished
 * texts; only the energy rows are calculated here. Tabs are paired with their evaluations by
 * index, so both lists must share one order. Report fields that are not assigned keep their
 * defaults.
 */
#include "ADCP/ReportOfPlan.h"

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/PowerBreakdown.h"
#include "ADCP/ProfileGeometry.h"
#include "ADCP/ReportRows.h"
#include "ADCP/Subsystem.h"

namespace {

// Each term of a tab's energy in Wh and as a share of the tab's total.
std::vector<ReportRow> energy_rows(const PowerBreakdown& breakdown) {
    const auto wh = power_terms_wh(breakdown);
    // The total is completed before any row is written because each share is taken of it; terms of
    // 3 and 1 Wh are shares of 4 Wh.
    double total = 0.0;
    for (double w : wh) total += w;
    std::vector<ReportRow> rows;
    for (std::size_t i = 0; i < wh.size(); ++i) {
        // Names are looked up by the term's index, so the order of names and values must agree.
        rows.push_back({std::string(power_term_names()[i]),
                        number_text(wh[i], 2) + " Wh (" + share_text(wh[i], total) + ")"});
    }
    return rows;
}

}  // namespace

Report report_of_plan(const Plan& plan, const PlanEvaluation& evaluation,
                      const std::string& plan_file, const std::string& date) {
    Report r;
    r.title = "Kelpra deployment plan";
    r.date = date;
    r.plan_file = plan_file.empty() ? "none (not saved as a plan)" : plan_file;
    r.deployment = deployment_rows(plan.panel);

    const PanelTotals& t = evaluation.totals;
    r.totals = {
        {"Total Power Usage", t.power},
        {"Total Num Batteries", t.num_batteries_text},
        {"Battery energy used", std::to_string(t.battery_bar_percent) + "%"},
        {"Total Data Usage", t.data_usage},
        {"Storage used", std::to_string(t.data_bar_percent) + "%"},
        {"Recording", t.recording_text},
        {"Water", t.salinity},
        {"Battery packs", evaluation.answers.derating},
    };

    // Stopping at the shorter list keeps both lookups in range when the plan and the evaluation
    // differ in length.
    for (std::size_t i = 0; i < plan.tabs.size() && i < evaluation.tabs.size(); ++i) {
        const TabPlan& tab = plan.tabs[i];
        const TabResults& res = evaluation.tabs[i].results;
        const TabTexts& text = evaluation.tabs[i].texts;
        ReportTab out;
        out.label = ss_tab_label(tab.code);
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
        // Profile warnings are appended after the tab's own, so both kinds print as one list.
        for (std::string& line : text_lines(text.profile_warning)) {
            out.warnings.push_back(std::move(line));
        }
        out.profile = tab_profile(plan.panel, tab, res);
        out.energy = energy_rows(res.power_terms);
        r.tabs.push_back(std::move(out));
    }
    r.command_lines = text_lines(evaluation.command_file);
    r.verdict = {evaluation.answers.verdict};
    // The dates become a second verdict line only when there are some, which avoids a blank line.
    if (!evaluation.answers.dates.empty()) r.verdict.push_back(evaluation.answers.dates);
    return r;
}
