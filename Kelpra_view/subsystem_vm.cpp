#include "subsystem_vm.h"

#include <QTabWidget>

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

std::vector<AdcpCmd> SubsystemVM::get_cmd_list() const { return {}; }
