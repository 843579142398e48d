/*
 * Reads a window from a test's side: results_of takes the figures from the model's evaluation,
 * while widget_plan rebuilds a TabPlan from the widgets alone, so that the two sides can be
 * compared.
 */
#include "window_reading.h"

#include <algorithm>

#include "PlanModel.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

const TabResults& results_of(const PredictorVM& panel, const SubsystemVM* tab) {
    const std::vector<SubsystemVM*> tabs = panel.tabs();
    // A tab's place among the panel's tabs is its index in the evaluation. A tab not found gives
    // the index tabs.size(), which at() refuses when the evaluation has no more tabs than the
    // panel.
    const auto at =
        static_cast<std::size_t>(std::find(tabs.begin(), tabs.end(), tab) - tabs.begin());
    return panel.model()->evaluation().tabs.at(at).results;
}

TabPlan widget_plan(const SubsystemVM& t) {
    TabPlan tab;
    tab.code = t.ss_code;
    tab.cwpon = t.cwponCheckBox->isChecked();
    tab.cwpbl_m = t.cwpblDoubleSpinBox->value();
    tab.cwpbs_m = t.cwpbsDoubleSpinBox->value();
    tab.cwpbn = t.cwpbnSpinBox->value();
    // The value is the item's data, not its position in the list.
    tab.cwpbb = t.cwpbbComboBox->currentData().toInt();
    tab.cwpbb_lag_m = t.cwpbbDoubleSpinBox->value();
    tab.cwpp = t.cwppSpinBox->value();
    tab.cwptbp_s = t.cwptbpDoubleSpinBox->value();

    tab.cbton = t.cbtonCheckBox->isChecked();
    tab.cbtbb = t.cbtbbComboBox->currentData().toInt();
    tab.cbttbp_s = t.cbttbpDoubleSpinBox->value();

    // Here the position itself is the mode, so reordering the items would change the setting.
    tab.cwprt_mode = t.rangeTrackingComboBox->currentIndex();
    tab.cwprt_range_fraction = t.cwprtRangeFractionSpinBox->value();
    tab.cwprt_min_bin = t.cwprtMinBinSpinBox->value();
    tab.cwprt_max_bin = t.cwprtMaxBinSpinBox->value();

    tab.cbi = t.cbiEnabledCheckBox->isChecked();
    tab.cbi_burst_interval_s = t.cbiBurstIntervalDoubleSpinBox->value();
    tab.cbi_num_ens = t.cbiNumEnsSpinBox->value();
    tab.cbi_interleave = t.cbiInterleaveSpinBox->value();
    tab.cbi_burst_id = t.cbiBurstIdSpinBox->value();

    tab.beams = t.numBeamsSpinBox->value();
    tab.beam_angle_deg = t.beamAngleComboBox->currentData().toInt();
    tab.beam_diameter_in = t.beamDiaComboBox->currentData().toDouble();
    tab.recommended_setup = t.recommendCfgComboBox->currentData().toString().toStdString();

    const auto boxes = t.ced_boxes();
    // Flags are matched by position, so ced_boxes() must keep the order of output_flags.
    for (std::size_t i = 0; i < boxes.size(); ++i) tab.output_flags[i] = boxes[i]->isChecked();
    return tab;
}
