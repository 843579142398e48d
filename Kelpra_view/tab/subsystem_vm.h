#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Plan/Plan.h"
#include "SettingWidgets.h"
#include "ui_subsystem_view.h"

class FitBinsButton;
class IntervalOffer;
class QLabel;
class QTabWidget;
class TabBreakdownBox;

// An edit of the plan made in the tab at index `i` of the plan.
using TabEdit = std::function<void(kelpra::Plan& plan, std::size_t i)>;

// One subsystem tab: the form showing the tab's part of the plan and its evaluation.
//
// The tab decides nothing: the panel hands it its plan and evaluation to show (show_plan),
// which enables and offers what the evaluation says, and every change the user makes goes out
// as a setting's new value (setting_requested) or an edit (edit_requested). It keeps only the
// plan it shows, so that a new plan rewrites only what changed.
class SubsystemVM : public QWidget, public Ui_Subsystem {
    Q_OBJECT

public:
    // A tab showing `plan`, of the subsystem `plan.code`. The panel inserts the page into
    // `parent` once the constructor has returned.
    SubsystemVM(QTabWidget* parent, const kelpra::TabPlan& plan);

    // Fills the six choice lists and gives the boxes their limits, from the settings
    // catalogue.
    void init_list();
    // Tooltips from the command descriptions file, then the fixed ones; none without the file.
    void set_tooltips();

    // Shows `tab` (the settings, enabled as the evaluation says) and its evaluation `e` under
    // the deployment-wide settings `panel` with `tab_count` tabs. Only what changed is
    // rewritten.
    void show_plan(const kelpra::PanelPlan& panel, int tab_count, const kelpra::TabPlan& tab,
                   const kelpra::TabEvaluation& e);

    // Loads the recommended setup chosen in the list for this tab's frequency.
    void set_preset();
    // The four data output boxes the instrument writes in its own format only; they are
    // enabled while the data format is "CVB".
    std::array<QCheckBox*, 4> cvb_only_boxes() const;
    // The data output boxes in flag order (the order of the CED digits).
    std::array<QCheckBox*, 15> ced_boxes() const;

    // The configuration shown.
    const kelpra::TabPlan& plan() const { return tab_; }

    const std::string ss_code;

    TabBreakdownBox* breakdown_box = nullptr;  // shows the two breakdowns
    FitBinsButton* fit_bins_button = nullptr;  // in the errors: bins that end at the clean range
    QLabel* profile_warning_label = nullptr;   // under the profile: bins past its range
    IntervalOffer* interval_offer = nullptr;   // after a setup: the interval its averaging needs

signals:
    // The user changed a setting: `key` of the catalogue, of this tab (`in_tab`) or of the
    // panel, is to take `value`, in an edit named `text` (the catalogue's edit name
    // when empty); edits with the same `merge_key` in a row are one undo step.
    void setting_requested(const QString& text, bool in_tab, const std::string& key,
                           const kelpra::SettingValue& value, const QString& merge_key);
    // The user loaded a recommended setup: `change` applied to the plan at this tab's index
    // is the edit, named `text`.
    void edit_requested(const QString& text, const TabEdit& change, const QString& merge_key);
    // The user asked for a copy of this tab.
    void clone_requested();
    // A message for the status bar.
    void status_message(const QString& text);
    // A message the user must read (a typed value changed or refused), shown until dismissed.
    void message(const QString& text);

private:
    void connect_change_handlers();
    // Hands a setting's change on.
    void send_setting(bool in_tab, const std::string& key, const kelpra::SettingValue& value,
                      const QString& merge_key = {}, const QString& text = {});
    // Writes `tab` into the widgets, without their change signals.
    void show_settings(const kelpra::TabPlan& tab);
    void show_results(const kelpra::PanelPlan& panel, int tab_count, const kelpra::TabPlan& tab,
                      const kelpra::TabEvaluation& e);

    QTabWidget* parent_;       // the panel's tab widget, which owns the page
    kelpra::TabPlan tab_;      // as shown
    bool shown_ = false;       // tab_ has been shown
    FormEnables enables_;      // the settings' widgets, enabled as the evaluation says
    kelpra::PanelPlan panel_;  // the deployment-wide settings shown with it
    // What the results shown were made of, besides the tab and the panel.
    bool results_shown_ = false;
    int tab_count_ = 0;
    kelpra::TabResults shown_results_;
};
