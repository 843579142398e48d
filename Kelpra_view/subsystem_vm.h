#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ui_subsystem_view.h"

class PredictorVM;
class QTabWidget;

// One subsystem tab: the form plus the logic that keeps it consistent and predicts.
class SubsystemVM : public QWidget, public Ui_Subsystem {
    Q_OBJECT

public:
    // A new tab for `ss_code` with the default configuration, or a copy of `clone_source`.
    SubsystemVM(QTabWidget* parent, PredictorVM* predictor, const std::string& ss_code,
                const SubsystemVM* clone_source = nullptr);

    // Recomputes the tab's predictions from its widgets and the panel's settings.
    void calculate();
    // The tab's commands, in the order they are written into the command file.
    std::vector<AdcpCmd> get_cmd_list() const;

    const std::string ss_code;
    double freq = 0.0;           // Hz
    double calc_power = 0.0;     // Wh, for the tab's share of the deployment
    double calc_data = 0.0;      // bytes
    double calc_ens_size = 0.0;  // bytes
    double calc_num_batt = 0.0;  // batteries, fractional
    double calc_max_vel = 0.0;   // m/s
    double calc_std = 0.0;       // m/s
    double calc_first_bin = 0.0; // m
    double calc_wp_range = 0.0;  // m
    double calc_bt_range = 0.0;  // m

private:
    QTabWidget* parent_;
    PredictorVM* predictor;
};
