#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "ui_predictor_view.h"

class QMainWindow;

// Logic of the deployment panel: the deployment-wide settings, the subsystem tabs, the
// totals and the command file.
class PredictorVM : public QObject, public Ui_CorvanePredictor {
    Q_OBJECT

public:
    explicit PredictorVM(QMainWindow* parent);

    void calculate();

    QMainWindow* parent;
    double calc_power = 0.0;     // Wh, all tabs
    double calc_data = 0.0;      // bytes, all tabs
    double calc_num_batt = 0.0;  // batteries, all tabs
    std::vector<std::string> cepo_list;
};
