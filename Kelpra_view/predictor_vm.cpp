#include "predictor_vm.h"

#include <QMainWindow>

PredictorVM::PredictorVM(QMainWindow* parent) : QObject(parent), parent(parent) {
    setupUi(parent);
}

void PredictorVM::calculate() {}
