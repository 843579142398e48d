/*
 * Turns one tab of a plan into predicted figures, the texts that show them and the commands that
 * set up the instrument. predict_tab fills a TabResults by running the predictor's calculations
 * over one shared parameter set. tab_texts then formats that result, so it has to be given the
 * figures computed for the same panel and tab, or the numbers and warnings would disagree.
 * tab_commands needs no prediction: it reads the tab's settings alone. Nothing is kept between
 * calls.
 */
#include "ADCP/Evaluation/TabEval.h"

#include <algorithm>

#include "ADCP/Evaluation/ExpectedWater.h"
#include "ADCP/Evaluation/PlanParams.h"
#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"

namespace kelpra {

namespace {

// The closing lines of a tab's summary: recording, data format, ensemble size and water.
std::string deployment_lines(const PanelPlan& panel, double ens_size_bytes,
                             PredictorMessages* messages) {
    std::string lines = panel.recording ? "-Recording to the internal SD card.\n"
                                        : "-Data is NOT recorded internally.\n";
    // CVB decides the line alone: the coordinate transform is looked at only for other formats.
    if (panel.data_format == "CVB") {
        lines += "-Data in CVB format.\n";
    } else {
        // A transform that matches none of these four names adds no format line, and the summary
        // simply goes on with the ensemble size.
        for (const char* transform : {"Beam", "Instrument", "Earth", "Ship"}) {
            if (panel.coordinate_transform == transform) {
                lines += std::string("-Data in PD0 ") + transform + " format.\n";
            }
        }
    }
    lines += "-Ensemble Size: " + bytes_2_human_readable(ens_size_bytes, messages) + "\n";
    lines += fresh_water_summary(panel) ? "-Salinity set for FRESH water.\n"
                                        : "-Salinity set for SALT water.\n";
    return lines;
}

std::string on_off(bool on) { return on ? "1" : "0"; }

// What the tab's switches and bins say that the figures do not: range tracking on a bin the
// command file names but the profile lacks, and pings counted while nothing is measured.
std::string setup_warnings(const TabPlan& tab) {
    std::string out;
    if (range_tracking_past_last_bin(tab)) {
        // The larger of the two bins is named, whichever field holds it. With bins 5 and 40 on a
        // profile of 30 bins the line says bin 40, and the last bin is 29.
        out += "*RANGE TRACKING NAMES BIN " +
               std::to_string(std::max(tab.cwprt_min_bin, tab.cwprt_max_bin)) +
               " BUT THE LAST BIN IS " + std::to_string(tab.cwpbn - 1) + " (BINS COUNT FROM 0)\n";
    }
    if (!tab.cwpon && !tab.cbton) {
        out += "*WATER PROFILE AND BOTTOM TRACK ARE BOTH OFF: NOTHING IS MEASURED, YET THE "
               "PINGING STILL COUNTS IN THE ENERGY AND BATTERIES\n";
    }
    return out;
}

// The pinging summary with every line whole: a duration too short for words (an interval of
// 0 s) leaves a line such as "-Output an ensemble every " cut after its last word. An
// interval of 0 s that keeps the tab from recording says so; any other says "0 s".
std::string whole_pinging_lines(const std::string& summary, const PanelPlan& panel,
                                const TabPlan& tab) {
    std::string out;
    std::size_t from = 0;
    while (from < summary.size()) {
        const std::size_t end = summary.find('\n', from);
        std::string line = summary.substr(from, end == std::string::npos ? end : end - from);
        // After a last line without a newline, the position must jump to the end of the text: npos
        // + 1 wraps to 0 and the loop would start over for ever.
        from = end == std::string::npos ? summary.size() : end + 1;
        // The two exact matches come before the general endings because both lines also end in "
        // every " and would otherwise just get "0 s". They compare the whole line, trailing blank
        // included, so they depend on the wording of the pinging summary.
        if (!tab.cbi && panel.cei_s == 0 && line == "-Output an ensemble every ") {
            line = "-Output no ensemble: the ensemble interval is 0 s";
        } else if (tab.cbi && tab.cbi_burst_interval_s == 0 &&
                   line == "-Take a burst measurement every ") {
            line = "-Take no burst measurement: the burst interval is 0 s";
        } else if (line.ends_with(" every ") || line.ends_with(" in ") ||
                   line.ends_with(" over ")) {
            // Reached, for example, by an ensemble line cut short in a burst tab: it becomes
            // "-Output an ensemble every 0 s", without the claim that nothing is output.
            line += "0 s";
        }
        // The newline goes back only where one was found, so the text keeps its line count and its
        // ending.
        out += line + (end == std::string::npos ? "" : "\n");
    }
    return out;
}

}  // namespace

TabResults predict_tab(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                       const PredictorDefaults& d, PredictorMessages* m) {
    PredictionParams all = tab_prediction_params(panel, tab_count, tab);
    TabResults r;
    // The tab's burst switch picks the power model here and the storage model below; both must
    // follow the same switch for energy and data to describe the same pinging.
    r.power_terms = tab.cbi ? calculate_burst_power_breakdown(burst_power_params(all), d, m)
                            : calculate_power_breakdown(power_params(all), d, m);
    r.power_wh = power_total(r.power_terms);
    // The energy goes back into the parameter set before the battery parameters are drawn from it,
    // so the power step has to stay ahead of the battery count.
    all.PowerUsage = r.power_wh;
    r.num_batteries = calculate_number_batteries(batteries_params(all), d, m);
    const PredictedRange range = calculate_predicted_range(range_params(all), d, m);
    r.bt_range_m = range.bottom_track_m;
    r.wp_range_m = range.water_profile_m;
    r.first_bin_m = range.first_bin_m;
    r.max_velocity_m_s = calculate_max_velocity(max_velocity_params(all), d, m);
    r.data_bytes = tab.cbi ? calculate_burst_storage_amount(burst_storage_params(all), d, m)
                           : calculate_storage_amount(storage_params(all), d, m);
    r.ensemble = calculate_ensemble_breakdown(ensemble_size_params(all), d, m);
    // The size is the total of the breakdown kept beside it, so the parts and the sum shown to the
    // user cannot drift apart.
    r.ensemble_size_bytes = ensemble_total(r.ensemble);
    r.std_m_s = calculate_std(std_params(all), d, m);
    return r;
}

TabResults predict_tab(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                       PredictorMessages* messages) {
    // The defaults are read anew on each call; a caller with many tabs can read them once and use
    // the other overload.
    return predict_tab(panel, tab_count, tab, PredictorDefaults::read(), messages);
}

TabTexts tab_texts(const PanelPlan& panel, const TabPlan& tab, const TabResults& r,
                   PredictorMessages* messages) {
    TabTexts t;
    t.power = number_text(r.power_wh, 2) + " watt*hr";
    t.num_batteries = number_text(r.num_batteries, 3) + " batteries";
    t.wp_range = number_text(r.wp_range_m, 2) + " m";
    t.bt_range = number_text(r.bt_range_m, 2) + " m";
    t.first_bin = number_text(r.first_bin_m, 2) + " m";
    t.max_velocity = number_text(r.max_velocity_m_s, 3) + " m/s";
    t.std = number_text(r.std_m_s, 3) + " m/s";
    t.data_usage = bytes_2_human_readable(r.data_bytes, messages);

    // The burst form also takes the burst interval and the number of ensembles; both forms take
    // the ensemble interval from the panel, which the tabs share.
    const ConfigSummary pinging = tab.cbi
                                      ? pretty_print_burst(panel.cei_s, tab.cbi_burst_interval_s,
                                                           tab.cbi_num_ens, tab.cwpp, tab.cwptbp_s)
                                      : pretty_print_standard(panel.cei_s, tab.cwpp, tab.cwptbp_s);
    t.summary = whole_pinging_lines(pinging.summary, panel, tab);
    t.warnings = pinging.warning;
    // The same condition under which whole_pinging_lines writes "Output no ensemble", so the
    // summary and this warning appear for the same setups.
    if (!tab.cbi && panel.cei_s == 0) t.warnings += "*NO ENSEMBLES ARE RECORDED WITH A CEI OF 0\n";
    if (tab.cwpon) {
        // Both functions take the same arguments, so only the choice between height and depth
        // hangs on the orientation; any value but "up" counts as looking down.
        const auto placed =
            panel.orientation == "up" ? pretty_print_cfg_height : pretty_print_cfg_depth;
        t.summary += placed(tab.cwpbl_m, tab.cwpbs_m, tab.cwpbn, r.first_bin_m);
    }
    const ConfigSummary accuracy = pretty_print_accuracy(r.max_velocity_m_s, r.std_m_s);
    // Accuracy warnings are added even with the water profile off, while the accuracy summary
    // joins the text further down only when it is on. The tooltip carries that summary in both
    // cases.
    t.warnings += accuracy.warning;
    t.warnings += water_column_warnings(panel, tab, r);
    t.warnings += setup_warnings(tab);
    t.warnings += expected_water_warnings(panel, tab, r);
    // Kept in its own field, apart from the joined warnings.
    t.profile_warning = predicted_range_warning(tab, r);
    t.accuracy_tooltip = accuracy.summary;
    if (tab.cwpon) t.summary += accuracy.summary;
    t.summary += deployment_lines(panel, r.ensemble_size_bytes, messages);
    return t;
}

std::vector<AdcpCmd> tab_commands(const TabPlan& tab) {
    std::vector<AdcpCmd> cmds;

    // The switch is written in either state, but the profile's settings follow only when it is on,
    // as with the bottom track below.
    cmds.emplace_back("CWPON", on_off(tab.cwpon));
    if (tab.cwpon) {
        cmds.emplace_back("CWPBB", std::to_string(tab.cwpbb) + ", " + number_text(tab.cwpbb_lag_m));
        cmds.emplace_back("CWPBL", number_text(tab.cwpbl_m));
        cmds.emplace_back("CWPBS", number_text(tab.cwpbs_m));
        cmds.emplace_back("CWPBN", std::to_string(tab.cwpbn));
        cmds.emplace_back("CWPP", std::to_string(tab.cwpp));
        cmds.emplace_back("CWPTBP", number_text(tab.cwptbp_s));
        // The first number is the mode and the rest depends on it: mode 1 with bins 3 and 10 gives
        // "1, 3, 10", and a mode other than 1 or 2 is written as a plain "0".
        switch (tab.cwprt_mode) {
            case 1:  // by bins
                cmds.emplace_back("CWPRT", "1, " + std::to_string(tab.cwprt_min_bin) + ", " +
                                               std::to_string(tab.cwprt_max_bin));
                break;
            case 2:  // by pressure
                cmds.emplace_back("CWPRT", "2, " + number_text(tab.cwprt_range_fraction));
                break;
            default:
                cmds.emplace_back("CWPRT", "0");
        }
    }

    cmds.emplace_back("CBTON", on_off(tab.cbton));
    if (tab.cbton) {
        // The instrument takes broadband bottom track as the auto-switching mode, not as
        // the list's broadband code.
        const eCBTBB_Mode mode = tab.cbtbb == 0
                                     ? NARROWBAND_LONG_RANGE
                                     : AUTO_SWITCH_NARROWBAND_BB_NONCODED_BB_NONCODED_P2P;
        // The number written is the enumerator's value, not the tab's own code: every code but 0
        // ends up as the same auto-switching mode.
        cmds.emplace_back("CBTBB", std::to_string(mode));
        cmds.emplace_back("CBTTBP", number_text(tab.cbttbp_s));
    }

    if (tab.cbi) {
        // The blank before the comma after the ensemble count is what the instrument is
        // given; keep it.
        cmds.emplace_back("CBI", sec_to_hmss(tab.cbi_burst_interval_s) + ", " +
                                     std::to_string(tab.cbi_num_ens) + " , " +
                                     std::to_string(tab.cbi_interleave) + ", " +
                                     std::to_string(tab.cbi_burst_id));
    }

    // Every flag counts, those the data format leaves unused included.
    std::string ced;
    // One digit per flag in list order, so on, off, on starts the value with "101". Reordering the
    // flags would change which output each digit switches. The 17 zeros that follow are fixed and
    // no setting reaches them.
    for (bool flag : tab.output_flags) ced += on_off(flag);
    cmds.emplace_back("CED", ced + std::string(17, '0'));
    return cmds;
}

}  // namespace kelpra
