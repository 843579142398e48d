/*
 * Adds up the tabs' predicted results into the panel's totals, bars and labels, and writes a plan
 * out as the instrument's command file. The totals come from results already predicted, while the
 * command file is built from the plan's own settings. Each way to the command file goes through
 * lines_of, which asks a callback for one tab's commands at a time, so a caller that already holds
 * them need not have them worked out again.
 */
#include "ADCP/Evaluation/PanelEval.h"

#include <cmath>

#include "ADCP/AdcpCommands.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/Power.h"

namespace kelpra {

namespace {

// A share as a whole percentage of a bar: full above 1, empty when not finite (an absurd
// figure shows as an empty bar, never as garbage).
int bar_percent(double share) {
    // Positive infinity passes the first test and fills the bar; NaN fails it and is caught by
    // isfinite, since converting it to int would be undefined. The cast drops the fraction: a
    // share of 0.256 shows as 25.
    return share > 1.0 ? 100 : std::isfinite(share) ? static_cast<int>(share * 100.0) : 0;
}

// The CEOUTPUT line: the instrument's own format, or PD0 with its coordinate transform digit.
std::string output_line(const PanelPlan& panel) {
    if (panel.data_format == "CVB") return "CEOUTPUT 1";
    const std::string& transform = panel.coordinate_transform;
    // Any other transform, an empty one included, is written as 0.
    const char* digit = transform == "Instrument" ? "1"
                        : transform == "Earth"    ? "2"
                        : transform == "Ship"     ? "3"
                                                  : "0";
    return std::string("CEOUTPUT 100,") + digit + " ";
}

}  // namespace

PanelTotals panel_totals(const PanelPlan& panel, const std::vector<TabResults>& results,
                         PredictorMessages* messages) {
    PanelTotals t;
    for (const TabResults& r : results) {
        t.data_bytes += r.data_bytes;
        t.num_batteries += r.num_batteries;
        t.power_wh += r.power_wh;
    }
    t.power = number_text(t.power_wh, 2) + " watt*hr";
    t.num_batteries_text = number_text(t.num_batteries, 2) + " batteries";
    t.data_usage = bytes_2_human_readable(t.data_bytes, messages);

    t.battery_bar_percent = bar_percent(calculate_battery_usage(
        t.power_wh, panel.num_batteries, static_cast<double>(panel.battery_capacity_wh)));
    // The storage size is in GB; the bar compares megabytes (1 MB = 1048576 bytes).
    const double card_mb = storage_gb_in_use(panel) * 1024.0;
    // A 32 GB card makes card_mb 32768, so 8192 MB of data gives 25.
    const double percent = t.data_bytes / 1048576.0 / card_mb * 100.0;
    t.data_bar_percent = percent > 100.0          ? 100
                         : std::isfinite(percent) ? static_cast<int>(percent)
                                                  : 0;

    t.fresh_water = fresh_water_label(panel);
    t.salinity = t.fresh_water ? "Fresh Water" : "Salt Water";
    t.recording = panel.recording;
    t.recording_text = panel.recording ? "Recording ON" : "Recording OFF";
    return t;
}

namespace {

std::vector<std::string> lines_of(const Plan& plan, const TabCommandsOf& commands_of) {
    const PanelPlan& panel = plan.panel;
    std::string cepo;
    // The codes are joined in tab order, the same order whose index is passed to to_str below.
    for (const TabPlan& tab : plan.tabs) cepo += tab.code;

    // CDEFAULT has to stay first: after the other lines it would reset what they set.
    std::vector<std::string> lines = {
        "CDEFAULT",
        "CEPO " + cepo,
        output_line(panel),
        "CEI " + sec_to_hmss(panel.cei_s),
        "CWS " + std::to_string(panel.salinity_ppt),
        "CWSS " + number_text(panel.speed_of_sound_m_s),
        panel.recording ? "CERECORD 1" : "CERECORD 0",
    };
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        for (const AdcpCmd& cmd : commands_of(i)) {
            lines.push_back(cmd.to_str(static_cast<int>(i)));
        }
    }
    lines.emplace_back("CSAVE");
    lines.emplace_back("START");
    return lines;
}

// Each tab's commands worked out as they are asked for.
TabCommandsOf commands_of_plan(const Plan& plan, std::vector<AdcpCmd>& held) {
    // The function holds plan and held by reference, so both must outlive it. Each call overwrites
    // held, and with it the commands returned for the tab before; lines_of is finished with one
    // tab's commands before it asks for the next.
    return [&plan, &held](std::size_t i) -> const std::vector<AdcpCmd>& {
        held = tab_commands(plan.tabs[i]);
        return held;
    };
}

}  // namespace

std::vector<std::string> command_file_lines(const Plan& plan) {
    std::vector<AdcpCmd> held;
    return lines_of(plan, commands_of_plan(plan, held));
}

std::string command_file_text(const Plan& plan) {
    std::vector<AdcpCmd> held;
    return command_file_text(plan, commands_of_plan(plan, held));
}

std::string command_file_text(const Plan& plan, const TabCommandsOf& commands_of) {
    const std::vector<std::string> lines = lines_of(plan, commands_of);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace kelpra
