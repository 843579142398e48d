#include "PlanWidgets.h"

#include <QComboBox>
#include <QVariant>
#include <algorithm>
#include <string_view>

#include "ADCP/PlanLimits.h"
#include "DeploymentAnswers.h"
#include "DeploymentBox.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

namespace {

std::string text_of(const QComboBox* list) { return list->currentText().toStdString(); }

int index_of(const QComboBox* list, const QVariant& data) { return list->findData(data); }

QVariant text_data(const std::string& s) { return QString::fromStdString(s); }

bool holds(const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The first list of a tab that holds no item for the plan's value, or null. The lists are the
// same in every tab.
const char* missing_tab_item(const TabPlan& tab) {
    namespace L = plan_limits;
    if (!holds(L::cwpbb_codes, tab.cwpbb)) return "pulse type";
    if (!holds(L::cbtbb_codes, tab.cbtbb)) return "bottom-track pulse";
    if (!holds(L::cwprt_modes, tab.cwprt_mode)) return "range tracking";
    if (!holds(L::beam_angles_deg, tab.beam_angle_deg)) return "beam angle";
    if (!holds(L::beam_diameters_in, tab.beam_diameter_in)) return "beam diameter";
    if (!holds(L::recommended_setups, std::string_view(tab.recommended_setup))) {
        return "recommended setup";
    }
    return nullptr;
}

void apply_tab(SubsystemVM& t, const TabPlan& tab) {
    t.cwponCheckBox->setChecked(tab.cwpon);
    t.cwpblDoubleSpinBox->setValue(tab.cwpbl_m);
    t.cwpbnSpinBox->setValue(tab.cwpbn);
    t.cwpbsDoubleSpinBox->setValue(tab.cwpbs_m);
    t.cwpbbDoubleSpinBox->setValue(tab.cwpbb_lag_m);
    t.cwpbbComboBox->setCurrentIndex(index_of(t.cwpbbComboBox, tab.cwpbb));
    t.cwppSpinBox->setValue(tab.cwpp);
    t.cwptbpDoubleSpinBox->setValue(tab.cwptbp_s);

    t.cbtonCheckBox->setChecked(tab.cbton);
    t.cbtbbComboBox->setCurrentIndex(index_of(t.cbtbbComboBox, tab.cbtbb));
    t.cbttbpDoubleSpinBox->setValue(tab.cbttbp_s);

    // The mode goes first, so the plan's bins replace what the "Bin" rule fills in.
    t.rangeTrackingComboBox->setCurrentIndex(index_of(t.rangeTrackingComboBox, tab.cwprt_mode));
    t.cwprtRangeFractionSpinBox->setValue(tab.cwprt_range_fraction);
    t.cwprtMinBinSpinBox->setValue(tab.cwprt_min_bin);
    t.cwprtMaxBinSpinBox->setValue(tab.cwprt_max_bin);

    t.cbiBurstIntervalDoubleSpinBox->setValue(tab.cbi_burst_interval_s);
    t.cbiNumEnsSpinBox->setValue(tab.cbi_num_ens);
    t.cbiInterleaveSpinBox->setValue(tab.cbi_interleave);

    t.numBeamsSpinBox->setValue(tab.beams);
    t.beamDiaComboBox->setCurrentIndex(index_of(t.beamDiaComboBox, tab.beam_diameter_in));
    t.beamAngleComboBox->setCurrentIndex(index_of(t.beamAngleComboBox, tab.beam_angle_deg));

    const auto boxes = t.ced_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(tab.output_flags[i]);
}

}  // namespace

PanelPlan panel_plan_of(const PredictorVM& p) {
    PanelPlan panel;
    panel.deployment_duration_days = p.deploymentDurationSpinBox->value();
    panel.cei_s = p.ceiDoubleSpinBox->value();
    panel.salinity_ppt = p.cwsSpinBox->value();
    panel.temperature_c = p.cwtSpinBox->value();
    panel.adcp_depth_m = p.ctdSpinBox->value();
    panel.speed_of_sound_m_s = p.speedOfSoundSpinBox->value();
    panel.data_format = text_of(p.dataFormatComboBox);
    panel.coordinate_transform = text_of(p.coordinateTransformComboBox);
    panel.recording = p.cerecordCheckBox->isChecked();
    panel.subsystem_choice = p.subsystemComboBox->currentData().toString().toStdString();
    panel.battery_capacity_wh = p.batteryTypeComboBox->currentData().toInt();
    panel.num_batteries = p.numBatteriesSpinBox->value();
    panel.storage_gb = p.storageSizeSpinBox->value();
    if (p.answers) {
        panel.deployment_start = p.answers->plan_start();
        panel.sound_speed_calculated = p.answers->calculate_box->isChecked();
    }
    if (p.deployment_box) p.deployment_box->apply_to(panel);
    return panel;
}

TabPlan tab_plan_of(const SubsystemVM& t) {
    TabPlan tab;
    tab.code = t.ss_code;
    tab.cwpon = t.cwponCheckBox->isChecked();
    tab.cwpbl_m = t.cwpblDoubleSpinBox->value();
    tab.cwpbs_m = t.cwpbsDoubleSpinBox->value();
    tab.cwpbn = t.cwpbnSpinBox->value();
    tab.cwpbb = t.cwpbbComboBox->currentData().toInt();
    tab.cwpbb_lag_m = t.cwpbbDoubleSpinBox->value();
    tab.cwpp = t.cwppSpinBox->value();
    tab.cwptbp_s = t.cwptbpDoubleSpinBox->value();

    tab.cbton = t.cbtonCheckBox->isChecked();
    tab.cbtbb = t.cbtbbComboBox->currentData().toInt();
    tab.cbttbp_s = t.cbttbpDoubleSpinBox->value();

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
    for (std::size_t i = 0; i < boxes.size(); ++i) tab.output_flags[i] = boxes[i]->isChecked();
    return tab;
}

Plan plan_of(const PredictorVM& p) {
    Plan plan;
    plan.panel = panel_plan_of(p);
    for (const SubsystemVM* tab : p.tabs()) plan.tabs.push_back(tab_plan_of(*tab));
    return plan;
}

std::string plan_problem(const PredictorVM& p, const Plan& plan) {
    const PanelPlan& panel = plan.panel;
    const std::pair<const QComboBox*, QVariant> panel_items[] = {
        {p.dataFormatComboBox, text_data(panel.data_format)},
        {p.coordinateTransformComboBox, text_data(panel.coordinate_transform)},
        {p.subsystemComboBox, text_data(panel.subsystem_choice)},
        {p.batteryTypeComboBox, panel.battery_capacity_wh},
    };
    const char* panel_names[] = {"data format", "coordinate transform", "subsystem",
                                 "battery type"};
    for (std::size_t i = 0; i < std::size(panel_items); ++i) {
        if (index_of(panel_items[i].first, panel_items[i].second) < 0) {
            return std::string("The plan's ") + panel_names[i] + " is not in the list.";
        }
    }
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
        const TabPlan& tab = plan.tabs[i];
        const std::string which = "Tab " + std::to_string(i + 1);
        if (index_of(p.subsystemComboBox, text_data(tab.code)) < 0) {
            return which + ": unknown subsystem code \"" + tab.code + "\".";
        }
        if (tab.cbi != plan.tabs.front().cbi) {
            return which + ": burst pinging differs from tab 1; all subsystems ping alike.";
        }
        if (const char* list = missing_tab_item(tab)) {
            return which + ": the " + list + " is not in the list.";
        }
    }
    return {};
}

std::string apply_plan(PredictorVM& p, const Plan& plan) {
    if (std::string problem = plan_problem(p, plan); !problem.empty()) return problem;

    // Each change runs its handlers, but the panel recalculates once, at the end: the state
    // reached is the same, without a recalculation of every tab for every value.
    p.hold_calculation(true);
    while (p.tabSubsystem->count() > 0) p.tab_close_requested(p.tabSubsystem->count() - 1);

    const PanelPlan& panel = plan.panel;
    p.deploymentDurationSpinBox->setValue(panel.deployment_duration_days);
    p.ceiDoubleSpinBox->setValue(panel.cei_s);
    p.cwsSpinBox->setValue(panel.salinity_ppt);
    p.cwtSpinBox->setValue(panel.temperature_c);
    p.ctdSpinBox->setValue(panel.adcp_depth_m);
    p.speedOfSoundSpinBox->setValue(panel.speed_of_sound_m_s);
    p.dataFormatComboBox->setCurrentIndex(
        index_of(p.dataFormatComboBox, text_data(panel.data_format)));
    p.coordinateTransformComboBox->setCurrentIndex(
        index_of(p.coordinateTransformComboBox, text_data(panel.coordinate_transform)));
    p.cerecordCheckBox->setChecked(panel.recording);
    p.batteryTypeComboBox->setCurrentIndex(
        index_of(p.batteryTypeComboBox, panel.battery_capacity_wh));
    p.numBatteriesSpinBox->setValue(panel.num_batteries);
    p.storageSizeSpinBox->setValue(panel.storage_gb);
    if (p.deployment_box) p.deployment_box->show_plan(panel);
    if (p.answers) {
        p.answers->set_plan_start(panel.deployment_start);
        p.answers->calculate_box->setChecked(panel.sound_speed_calculated);
        p.answers->follow_water();
    }

    for (const TabPlan& tab : plan.tabs) {
        p.subsystemComboBox->setCurrentIndex(index_of(p.subsystemComboBox, text_data(tab.code)));
        p.add_subsystem();
        apply_tab(*p.tabs().back(), tab);
    }
    p.subsystemComboBox->setCurrentIndex(
        index_of(p.subsystemComboBox, text_data(panel.subsystem_choice)));

    const std::vector<SubsystemVM*> tabs = p.tabs();
    // Switching one tab's burst pinging switches every tab.
    if (!tabs.empty()) tabs.front()->cbiEnabledCheckBox->setChecked(plan.tabs.front().cbi);
    // Burst IDs and the setup choice drive nothing: they are set last, as the plan has them.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->cbiBurstIdSpinBox->setValue(plan.tabs[i].cbi_burst_id);
        tabs[i]->recommendCfgComboBox->setCurrentIndex(
            index_of(tabs[i]->recommendCfgComboBox, text_data(plan.tabs[i].recommended_setup)));
    }
    p.calculate();  // due in any case, so that the burst IDs set last reach the command file
    p.hold_calculation(false);
    return {};
}
