#include "subsystem_vm.h"

#include <QTabWidget>
#include <array>

#include "ADCP/NumberText.h"
#include "ADCP/Subsystem.h"
#include "predictor_vm.h"

SubsystemVM::SubsystemVM(QTabWidget* parent, PredictorVM* predictor, const std::string& ss_code,
                         const SubsystemVM* clone_source)
    : QWidget(parent), ss_code(ss_code), freq(ss_frequency(ss_code)), parent_(parent),
      predictor(predictor) {
    setupUi(this);
    (void)clone_source;
}

void SubsystemVM::calculate() {}

namespace {

// The data output boxes in the order of the CED digits.
std::array<const QCheckBox*, 15> ced_boxes(const Ui_Subsystem& ui) {
    return {ui.cedBeamVelCheckBox,       ui.cedInstrVelCheckBox,
            ui.cedEarthVelCheckBox,      ui.cedAmpCheckBox,
            ui.cedCorrCheckBox,          ui.cedBeamGoodPingCheckBox,
            ui.cedEarthGoodPingCheckBox, ui.cedEnsCheckBox,
            ui.cedAncCheckBox,           ui.cedBtCheckBox,
            ui.cedNmeaCheckBox,          ui.cedWpEngCheckBox,
            ui.cedBtEngCheckBox,         ui.cedSysSettingCheckBox,
            ui.cedRangeTrackingCheckBox};
}

std::string on_off(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

std::string int_text(const QSpinBox* box) { return std::to_string(box->value()); }

std::string real_text(const QDoubleSpinBox* box) { return number_text(box->value()); }

}  // namespace

std::vector<AdcpCmd> SubsystemVM::get_cmd_list() const {
    std::vector<AdcpCmd> cmds;

    cmds.emplace_back("CWPON", on_off(cwponCheckBox));
    if (cwponCheckBox->isChecked()) {
        cmds.emplace_back("CWPBB", std::to_string(cwpbbComboBox->currentData().toInt()) + ", " +
                                       real_text(cwpbbDoubleSpinBox));
        cmds.emplace_back("CWPBL", real_text(cwpblDoubleSpinBox));
        cmds.emplace_back("CWPBS", real_text(cwpbsDoubleSpinBox));
        cmds.emplace_back("CWPBN", int_text(cwpbnSpinBox));
        cmds.emplace_back("CWPP", int_text(cwppSpinBox));
        cmds.emplace_back("CWPTBP", real_text(cwptbpDoubleSpinBox));
        switch (rangeTrackingComboBox->currentIndex()) {
            case 1:  // by bins
                cmds.emplace_back("CWPRT", "1, " + int_text(cwprtMinBinSpinBox) + ", " +
                                               int_text(cwprtMaxBinSpinBox));
                break;
            case 2:  // by pressure
                cmds.emplace_back("CWPRT", "2, " + real_text(cwprtRangeFractionSpinBox));
                break;
            default:
                cmds.emplace_back("CWPRT", "0");
        }
    }

    cmds.emplace_back("CBTON", on_off(cbtonCheckBox));
    if (cbtonCheckBox->isChecked()) {
        // The instrument takes broadband bottom track as the auto-switching mode, not as
        // the list's broadband code.
        const eCBTBB_Mode mode = cbtbbComboBox->currentData().toInt() == 0
                                     ? NARROWBAND_LONG_RANGE
                                     : AUTO_SWITCH_NARROWBAND_BB_NONCODED_BB_NONCODED_P2P;
        cmds.emplace_back("CBTBB", std::to_string(mode));
        cmds.emplace_back("CBTTBP", real_text(cbttbpDoubleSpinBox));
    }

    if (cbiEnabledCheckBox->isChecked()) {
        // The blank before the comma after the ensemble count is what the instrument is
        // given; keep it.
        cmds.emplace_back("CBI", sec_to_hmss(cbiBurstIntervalDoubleSpinBox->value()) + ", " +
                                     int_text(cbiNumEnsSpinBox) + " , " +
                                     int_text(cbiInterleaveSpinBox) + ", " +
                                     int_text(cbiBurstIdSpinBox));
    }

    // Disabled boxes (the CVB-only outputs) still give their ticked state.
    std::string ced;
    for (const QCheckBox* box : ced_boxes(*this)) ced += on_off(box);
    cmds.emplace_back("CED", ced + std::string(17, '0'));
    return cmds;
}
