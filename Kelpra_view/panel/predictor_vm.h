#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanEdit.h"
#include "SettingWidgets.h"
#include "ui_predictor_view.h"

class QMainWindow;
class DeploymentAnswers;
class DeploymentBox;
class FitPanel;
class PlanModel;
class SubsystemVM;

// Logic of the deployment panel: shows the plan of the window's document (the deployment-wide
// settings, a tab per subsystem, the totals and the command file) and turns what the user
// does into edits of that plan.
class PredictorVM : public QObject, public Ui_CorvanePredictor {
    Q_OBJECT

public:
    // The panel in `parent`, showing the plan of `model` (the window's document's).
    PredictorVM(QMainWindow* parent, PlanModel* model);

    // Fills the subsystem, data format, coordinate transform and battery lists and gives the
    // boxes their limits, all from the settings catalogue.
    void init_list();
    // Tooltips from the command descriptions file, then the fixed ones; none without the file.
    void set_tooltips();

    // The window's document: the plan shown, its undo stack and its evaluation.
    PlanModel* model() const { return model_; }

    // Adds a tab for the subsystem selected in the list.
    void add_subsystem();
    // Adds a tab that copies `source`; nothing for a null source or one not shown.
    void clone_subsystem(const SubsystemVM* source);
    // Removes the tab at page `index` (0-based); other indexes are ignored.
    void tab_close_requested(int index);

    // Shows the document's plan and evaluation: tabs, settings, totals, bars, labels, answers
    // and the command file. Runs after every change of the document.
    void calculate();
    // Shows the command file of the document's evaluation.
    void update_command_file();
    // The command file of the document's evaluation, as shown and saved.
    QString command_file_text() const;
    // Writes the command file into ~/Desktop under a dated name; the status bar tells
    // whether it worked. Where the evaluation refuses a command file (no subsystem) nothing
    // is written and the status bar says why.
    // Without a Desktop folder it asks where to save instead (save_command_file_as).
    void save_to_file();
    // File > Save Command File As...: asks where to save the command file, under a name from
    // the plan's name or plan file; the status bar tells whether it worked.
    void save_command_file_as();
    // Where the window's plan file is asked for a command file's name; none by default.
    void set_plan_path_source(std::function<QString()> source) {
        plan_path_source_ = std::move(source);
    }
    // The dark style sheet while "Dark Mode" is checked, the plain style otherwise.
    void change_theme();

    // Shows the start state's invitation to add a subsystem in the status bar.
    void show_begin_message();

    // The subsystem tabs in page order.
    std::vector<SubsystemVM*> tabs() const;

    QMainWindow* parent;  // the host window, for status bar messages
    // A command's description, from the descriptions file (unset without it).
    CommandDescriber describe_command_;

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
    // The plan has been shown: labels, bars and the command file are up to date.
    void recalculated();
    // A message the user must read (a typed value changed or refused), shown until dismissed.
    void message(const QString& text);

private:
    void connect_edits();
    // Pages for the plan's tabs: kept where the codes agree, added and removed where not.
    void sync_tabs(const kelpra::Plan& plan);
    SubsystemVM* make_tab(const kelpra::TabPlan& tab, int index);
    void remove_page(int index);
    void show_settings(const kelpra::PanelPlan& panel);
    // The water and recording labels, in the colours of the current theme.
    void show_water_and_recording();

    // A named edit of the core, made on the plan it is given.
    using NamedEditOf = std::function<kelpra::NamedEdit(const kelpra::Plan&)>;
    // Makes the named edit `named` of the document's plan one undo step under its name; a
    // refused edit changes nothing and says why. True when taken.
    bool take(const NamedEditOf& named);
    // Whether a command file can be saved; the status bar says why not.
    bool command_file_savable();

    PlanModel* model_ = nullptr;
    std::function<QString()> plan_path_source_;
    FormEnables enables_;  // the panel's settings' widgets, enabled as the evaluation says
};
