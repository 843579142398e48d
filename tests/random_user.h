#pragma once

#include <QDir>
#include <QString>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

class MainWindow;
class PredictorVM;
class SubsystemVM;
class QWidget;

// A user who does random things to the window: adds, clones, closes and switches tabs
// (at most 16), changes spin boxes (inside their range and at its bounds), lists and check
// boxes of the panel and of the current tab, loads recommended setups, switches burst
// pinging and dark mode, undoes and redoes, resizes the window, saves the command file and plan
// files into `desktop`, opens the plans it saved and imports the command files it saved. It begins
// with a random number of tabs (1 to 16) of random codes.
// The same seed gives the same actions.
class RandomUser {
public:
    RandomUser(MainWindow& window, unsigned seed, const QDir& desktop);

    // Does one action; returns what it did, in words that name the widget and the value.
    std::string act();

    // Runs what the event loop would run before the user's next move: deferred deletes
    // and layout requests.
    static void settle();

    static constexpr int kMaxTabs = 16;

    // What an action saw go wrong that the window's rules do not cover (a save that wrote
    // nothing, or other text than the command file); empty while all is well.
    std::string fault;

    // When set, every file the user saves is also copied into this folder (seed inputs for
    // the fuzz targets of the readers).
    QString keep_folder;

private:
    struct Action {
        int weight;
        std::function<std::string()> run;
    };

    int pick(int count);  // 0 .. count-1
    SubsystemVM* current_tab() const;
    std::vector<QWidget*> panel_inputs() const;
    std::vector<QWidget*> tab_inputs() const;
    std::vector<QWidget*> enabled_of(const std::vector<QWidget*>& widgets) const;

    std::string add_tab();
    std::string clone_tab();
    std::string close_tab();
    std::string switch_tab();
    std::string change_input(const std::vector<QWidget*>& inputs, const char* where);
    std::string change_spin_box(QWidget* box);
    std::string load_setup();
    std::string toggle_burst();
    std::string toggle_dark_mode();
    std::string resize_window();
    std::string save();
    std::string save_plan();
    std::string open_plan();
    std::string import_commands();
    // Undo or Redo from the Edit menu, as the keys do.
    std::string undo_or_redo(bool undo);
    void keep(const QString& path);

    MainWindow& window_;
    PredictorVM& p_;
    QDir desktop_;
    unsigned seed_;
    std::mt19937 rng_;
    std::vector<Action> actions_;
    int total_weight_ = 0;
    // Plan files saved, with the command file the window showed then; command files saved.
    std::vector<std::pair<QString, QString>> plans_;
    std::vector<QString> command_files_;
    int kept_ = 0;           // files copied into keep_folder
    int opening_tabs_ = -1;  // tabs still to add at the start; -1 before the first action
};
