#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ADCP/TabEval.h"
#include "ui_subsystem_view.h"

class FitBinsButton;
class IntervalOffer;
class PredictorVM;
class QLabel;
class QTabWidget;
class TabBreakdownBox;

// One subsystem tab: the form plus the logic that keeps it consistent and predicts.
//
// The configuration lives only in the widgets. Every change is handed on to the deployment
// panel, which recalculates all tabs and rebuilds the command file. A tab built without a
// panel (tests of a lone tab) takes the panel form's initial deployment settings and hands
// its changes to nobody.
class SubsystemVM : public QWidget, public Ui_Subsystem {
    Q_OBJECT

public:
    // A new tab for `ss_code` with the default configuration, or a copy of `clone_source`.
    // The panel inserts the page into `parent` once the constructor has returned.
    SubsystemVM(QTabWidget* parent, PredictorVM* predictor, const std::string& ss_code,
                const SubsystemVM* clone_source = nullptr);

    // Fills the six choice lists with their item data; disables the range-tracking inputs.
    void init_list();
    // Tooltips from the command descriptions file, then the fixed ones; none without the file.
    void set_tooltips();
    // Water profile on, bottom track and burst off, all outputs ticked, the beams of the code.
    void set_default_config();
    // Copies every setting of `source`, burst ID included; the setup list stays at "Default".
    void clone_config(const SubsystemVM* source);
    // Asks the panel for a copy of this tab.
    void clone_me();

    // Enable rules of the three switches (`state` 2 on, anything else off) and of the
    // range-tracking mode (`index` of its list). Each ends in a panel recalculation.
    void cwpon_enable_disable(int state);
    void cbton_enable_disable(int state);
    void cbi_enable_disable(int state);
    void cwprt_enable_disable(int index);

    // A data output box, value or list changed: renumber burst IDs and recalculate.
    void stateChanged(int state);
    void valueChanged(double value);

    // Recomputes the tab's predictions from its widgets and the panel's settings, writes the
    // result labels, the summary and the warnings.
    void calculate();
    // The same with the panel's settings and number of tabs already read.
    void calculate(const PanelPlan& panel, int tab_count);
    // The predictions of the last calculation.
    TabResults results() const;
    // The tab's commands, in the order they are written into the command file.
    std::vector<AdcpCmd> get_cmd_list() const;
    // Writes the recommended setup chosen in the list for this tab's frequency.
    void set_preset();
    // The four data output boxes the instrument writes in its own format only; the panel
    // enables them while the data format is "CVB".
    std::array<QCheckBox*, 4> cvb_only_boxes() const;
    // The data output boxes in flag order (the order of the CED digits).
    std::array<QCheckBox*, 15> ced_boxes() const;

    const std::string ss_code;
    double freq = 0.0;            // Hz
    double calc_power = 0.0;      // Wh, for the tab's share of the deployment
    double calc_data = 0.0;       // bytes
    double calc_ens_size = 0.0;   // bytes
    double calc_num_batt = 0.0;   // batteries, fractional
    double calc_max_vel = 0.0;    // m/s
    double calc_std = 0.0;        // m/s
    double calc_first_bin = 0.0;  // m
    double calc_wp_range = 0.0;   // m
    double calc_bt_range = 0.0;   // m

    PowerBreakdown calc_power_terms;           // the terms of calc_power
    EnsembleBreakdown calc_ensemble;           // the bytes of calc_ens_size by data set
    TabBreakdownBox* breakdown_box = nullptr;  // shows the two breakdowns
    FitBinsButton* fit_bins_button = nullptr;  // in the errors: bins that end at the clean range
    QLabel* profile_warning_label = nullptr;   // under the profile: bins past its range
    IntervalOffer* interval_offer = nullptr;   // after a setup: the interval its averaging needs

private:
    // Enables the CVB-only boxes when the panel's data format is "CVB".
    void follow_data_format();
    void connect_change_handlers();
    // The panel's recalculation; nothing without a panel.
    void panel_calculate();
    // Hands the profile diagram and the trade-off plots the recalculation's inputs and
    // results; they draw later.
    void show_pictures(const PanelPlan& panel, int tab_count, const TabPlan& tab,
                       const TabResults& results);
    // The profile diagram of the last results at the panel's ADCP depth.
    void show_profile();
    // Says in the panel's status bar that `setup` was loaded, and the ensemble interval its
    // averaging needs when the panel's is too short.
    void report_setup_loaded(const QString& setup);
    // A status bar message through the panel; nothing without a panel.
    void show_status(const QString& text);

    QTabWidget* parent_;     // the panel's tab widget, which owns the page
    PredictorVM* predictor;  // the deployment panel; null for a lone tab
};
