#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "ui_predictor_view.h"

class QMainWindow;
class DeploymentAnswers;
class DeploymentBox;
class FitPanel;
class SubsystemVM;

// Logic of the deployment panel: the deployment-wide settings, the subsystem tabs, the
// totals and the command file.
class PredictorVM : public QObject, public Ui_CorvanePredictor {
    Q_OBJECT

public:
    explicit PredictorVM(QMainWindow* parent);

    // Fills the subsystem, data format, coordinate transform and battery lists.
    void init_list();
    // Tooltips from the command descriptions file, then the fixed ones; none without the file.
    void set_tooltips();

    // Adds a tab for the subsystem selected in the list.
    void add_subsystem();
    // Adds a tab that copies `source`; nothing for a null source.
    void clone_subsystem(const SubsystemVM* source);
    // Removes the tab at page `index` (0-based); other indexes are ignored.
    void tab_close_requested(int index);

    // A deployment-wide setting changed: applies the data format rules and recalculates.
    void valueChanged(int value = 0);
    // Recalculates every tab, the totals, bars and labels, then the command file. While
    // recalculation is held (hold_calculation), only notes that one is due.
    void calculate();
    // Holds recalculation while many widgets are set in a row, then (`held` false) runs the
    // one recalculation that is due. Handlers other than the recalculation still run.
    void hold_calculation(bool held);
    // Puts every tab on burst pinging (`enabled`) or standard pinging.
    void updateStandardorBurstPinging(bool enabled);
    // Numbers the burst IDs of the tabs, honouring each tab's interleave.
    void updateBurstID();
    // Rebuilds the command file: the deployment-wide lines, every tab's commands, CSAVE, START.
    void update_command_file();
    // Writes the command file into ~/Desktop under a dated name; the status bar tells
    // whether it worked. Without a subsystem nothing is written and the status bar says so.
    void save_to_file();
    // The dark style sheet while "Dark Mode" is checked, the plain style otherwise.
    void change_theme();

    // Shows the start state's invitation to add a subsystem in the status bar.
    void show_begin_message();

    // The subsystem tabs in page order.
    std::vector<SubsystemVM*> tabs() const;

    QMainWindow* parent;                 // the host window, for status bar messages
    double calc_power = 0.0;             // Wh, all tabs
    double calc_data = 0.0;              // bytes, all tabs
    double calc_num_batt = 0.0;          // batteries, all tabs
    std::vector<std::string> cepo_list;  // subsystem code of each tab, in page order

    // Start, computed speed of sound, verdict and dates; null while the form is being built.
    DeploymentAnswers* answers = nullptr;
    // Name, site, position, water depth, orientation, reserve and notes; null while the form
    // is being built.
    DeploymentBox* deployment_box = nullptr;
    // "Make it fit" beside the verdict; null while the form is being built.
    FitPanel* fit_panel = nullptr;

    // Shows `text` in the status bar of the host window.
    void show_status(const QString& text);

signals:
    // A recalculation has finished: labels, bars and the command file are up to date.
    void recalculated();

private:
    // The water and recording labels, in the colours of the current theme.
    void show_water_and_recording();

    bool held_ = false;     // recalculation held
    bool pending_ = false;  // a recalculation came while held
    void insert_tab(SubsystemVM* tab, const std::string& code);
};
