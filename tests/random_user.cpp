/*
 * Plays seeded random actions on the real widgets of a window and checks the files it writes and
 * reads back. act() adds the opening tabs, then draws one action per call by weight, runs it and
 * lets settle() work off the events it caused. save() and save_plan() leave files behind that
 * import_commands() and open_plan() load later, comparing the command file shown. A mismatch is
 * put in `fault` and the run goes on, so the caller must look there. The choices come from one
 * generator, so a change in the number or order of draws changes what a seed plays.
 */
#include "random_user.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBrowser>
#include <QUndoStack>
#include <algorithm>

#include "ADCP/Plan/PlanFile.h"
#include "PlanDocument.h"
#include "PlanModel.h"
#include "dialog_answerer.h"
#include "mainwindow.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

namespace {

std::string name_of(const QWidget* w) { return w->objectName().toStdString(); }

// The widgets of `root` a user sets: spin boxes, lists and check boxes, in creation order.
std::vector<QWidget*> inputs_of(const QWidget* root) {
    std::vector<QWidget*> out;
    // The search goes through all depths, so inputs nested in groups or pages are found too.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QCheckBox*>(w)) {
            out.push_back(w);
        }
    }
    return out;
}

// Where two texts part: the first line that differs, in each.
std::string first_difference(const QString& a, const QString& b) {
    const QStringList x = a.split('\n');
    const QStringList y = b.split('\n');
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (x.value(i) != y.value(i) || i >= x.size() || i >= y.size()) {
            return "line " + std::to_string(i + 1) + ": \"" + x.value(i).toStdString() +
                   "\" against \"" + y.value(i).toStdString() + "\"";
        }
    }
    return "no line differs";
}

}  // namespace

RandomUser::RandomUser(MainWindow& window, unsigned seed, const QDir& desktop)
    : window_(window), p_(*window.predictor()), desktop_(desktop), seed_(seed), rng_(seed) {
    // The weights are shares of their sum, 94: a tab input changes 40 times in 94, dark mode once.
    // Reordering or reweighting the list makes old seeds play differently.
    actions_ = {
        {6, [this] { return add_tab(); }},
        {3, [this] { return clone_tab(); }},
        {4, [this] { return close_tab(); }},
        {4, [this] { return switch_tab(); }},
        {12, [this] { return change_input(panel_inputs(), "panel"); }},
        {40, [this] { return change_input(tab_inputs(), "tab"); }},
        {5, [this] { return load_setup(); }},
        {3, [this] { return toggle_burst(); }},
        {1, [this] { return toggle_dark_mode(); }},
        {2, [this] { return resize_window(); }},
        {2, [this] { return save(); }},
        {2, [this] { return save_plan(); }},
        {2, [this] { return open_plan(); }},
        {2, [this] { return import_commands(); }},
        {4, [this] { return undo_or_redo(true); }},
        {2, [this] { return undo_or_redo(false); }},
    };
    for (const Action& a : actions_) total_weight_ += a.weight;
}

// Gives 0 to count - 1. `count` must be at least 1, so callers deal with empty lists first.
int RandomUser::pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }

// Does one action and returns its description. A negative opening_tabs_ means the number is not
// drawn yet; it is drawn once, from 1 to kMaxTabs, and then counts down to 0.
std::string RandomUser::act() {
    // A user starts by adding the tabs of a deployment, up to the full sixteen.
    if (opening_tabs_ < 0) opening_tabs_ = 1 + pick(kMaxTabs);
    if (opening_tabs_ > 0) {
        --opening_tabs_;
        const std::string done = add_tab();
        settle();
        return done;
    }
    int roll = pick(total_weight_);
    // Each weight is a stretch of the roll's range. A roll of 10 passes add_tab (10 - 6 = 4) and
    // clone_tab (4 - 3 = 1) and lands in close_tab, as 1 < 4. The roll starts below the total, so
    // some action is always found.
    for (const Action& a : actions_) {
        if (roll < a.weight) {
            const std::string done = a.run();
            settle();
            return done;
        }
        roll -= a.weight;
    }
    return "nothing";
}

// Deferred deletes are sent by name because processEvents() alone does not carry them out here.
void RandomUser::settle() {
    // Closed tabs go once control is back in the event loop; layouts settle there too, a
    // request of a child posting one for its parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Null when there is no tab; the actions that need one then add a tab instead.
SubsystemVM* RandomUser::current_tab() const {
    return qobject_cast<SubsystemVM*>(p_.tabSubsystem->currentWidget());
}

std::vector<QWidget*> RandomUser::panel_inputs() const {
    std::vector<QWidget*> out;
    for (QWidget* w : inputs_of(p_.scrollArea)) {
        // Tabs have their own action; dark mode is rare, it restyles every widget.
        if (!p_.tabSubsystem->isAncestorOf(w) && w != p_.darkCheckBox) out.push_back(w);
    }
    return out;
}

// Collected anew for each action, since the widgets of a closed tab are deleted in settle().
std::vector<QWidget*> RandomUser::tab_inputs() const {
    SubsystemVM* tab = current_tab();
    return tab ? inputs_of(tab) : std::vector<QWidget*>{};
}

// Setters such as setValue() work on disabled widgets too, so these are left out here to keep to
// what a user can reach.
std::vector<QWidget*> RandomUser::enabled_of(const std::vector<QWidget*>& widgets) const {
    std::vector<QWidget*> out;
    std::copy_if(widgets.begin(), widgets.end(), std::back_inserter(out),
                 [](QWidget* w) { return w->isEnabled(); });
    return out;
}

// At the limit a tab is closed instead, just as close_tab() adds one when there is none, so the
// action still does something.
std::string RandomUser::add_tab() {
    if (p_.tabSubsystem->count() >= kMaxTabs) return close_tab();
    const int item = pick(p_.subsystemComboBox->count());
    p_.subsystemComboBox->setCurrentIndex(item);
    p_.addSubsystemButton->click();
    return "add tab " + p_.subsystemComboBox->currentData().toString().toStdString();
}

std::string RandomUser::clone_tab() {
    SubsystemVM* tab = current_tab();
    if (!tab) return add_tab();
    if (p_.tabSubsystem->count() >= kMaxTabs) return close_tab();
    tab->cloneButton->click();
    // The index is read after the click, so it is that of the tab current by then.
    return "clone tab " + std::to_string(p_.tabSubsystem->currentIndex());
}

std::string RandomUser::close_tab() {
    const int count = p_.tabSubsystem->count();
    if (count == 0) return add_tab();
    const int index = pick(count);
    // The close button of the tab, as the user presses it.
    auto* button = qobject_cast<QAbstractButton*>(
        p_.tabSubsystem->tabBar()->tabButton(index, QTabBar::RightSide));
    if (button) {
        button->click();
    } else {
        // Some styles put the close button on the left, so none is found on the right; the signal
        // a press would lead to is then emitted directly.
        emit p_.tabSubsystem->tabCloseRequested(index);
    }
    return "close tab " + std::to_string(index);
}

std::string RandomUser::switch_tab() {
    const int count = p_.tabSubsystem->count();
    if (count == 0) return add_tab();
    const int index = pick(count);
    p_.tabSubsystem->setCurrentIndex(index);
    return "show tab " + std::to_string(index);
}

// Picks evenly among the enabled inputs. The state is read back after the change, so the
// description tells what the widget took, and a list may draw the item it already shows.
std::string RandomUser::change_input(const std::vector<QWidget*>& inputs, const char* where) {
    const auto enabled = enabled_of(inputs);
    if (enabled.empty()) return add_tab();
    QWidget* w = enabled[pick(static_cast<int>(enabled.size()))];
    std::string done = std::string(where) + " " + name_of(w) + " ";
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->click();
        return done + (box->isChecked() ? "ticked" : "cleared");
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        list->setCurrentIndex(pick(list->count()));
        return done + "= " + list->currentText().toStdString();
    }
    return done + change_spin_box(w);
}

// Of the six values of `how`, 0 and 1 set the minimum and maximum, 2 moves a little from the
// present value, and 3 to 5 take any point of the range.
std::string RandomUser::change_spin_box(QWidget* w) {
    // Half the changes go to a bound, where the models meet their extremes.
    const int how = pick(6);
    if (auto* box = qobject_cast<QSpinBox*>(w)) {
        // pick(21) - 10 is a move of -10 to +10, clamped to the range: from 3 with a minimum of 0,
        // a move of -8 ends at 0. In the last case the cast cuts off the fraction, so in a box
        // from 0 to 10 a draw of 0.97 gives 9.
        const int value =
            how == 0   ? box->minimum()
            : how == 1 ? box->maximum()
            : how == 2 ? std::clamp(box->value() + pick(21) - 10, box->minimum(), box->maximum())
                       : box->minimum() +
                             static_cast<int>(std::uniform_real_distribution<double>(0, 1)(rng_) *
                                              (box->maximum() - box->minimum()));
        box->setValue(value);
        return "= " + std::to_string(box->value());
    }
    auto* box = qobject_cast<QDoubleSpinBox*>(w);
    // inputs_of() takes any QAbstractSpinBox, so a kind that is neither whole nor decimal ends
    // here unchanged.
    if (!box) return "untouched";
    if (how <= 1) {
        box->setValue(how == 0 ? box->minimum() : box->maximum());
    } else if (how == 2) {
        // Counts steps of the box, not units: with a single step of 0.1, a draw of 7 gives -3
        // steps, or -0.3.
        box->stepBy(pick(21) - 10);
    } else {
        box->setValue(box->minimum() + std::uniform_real_distribution<double>(0, 1)(rng_) *
                                           (box->maximum() - box->minimum()));
    }
    return "= " + box->text().toStdString();
}

std::string RandomUser::load_setup() {
    SubsystemVM* tab = current_tab();
    if (!tab) return add_tab();
    tab->recommendCfgComboBox->setCurrentIndex(pick(tab->recommendCfgComboBox->count()));
    tab->presetButton->click();
    return "load setup " + tab->recommendCfgComboBox->currentText().toStdString() + " in tab " +
           std::to_string(p_.tabSubsystem->currentIndex());
}

std::string RandomUser::toggle_burst() {
    SubsystemVM* tab = current_tab();
    if (!tab) return add_tab();
    tab->cbiEnabledCheckBox->click();
    return std::string("burst ") + (tab->cbiEnabledCheckBox->isChecked() ? "on" : "off");
}

// panel_inputs() leaves this check box out, so this is the action that changes it.
std::string RandomUser::toggle_dark_mode() {
    p_.darkCheckBox->click();
    return std::string("dark mode ") + (p_.darkCheckBox->isChecked() ? "on" : "off");
}

// Asks for 400 to 1920 by 300 to 1200. The text gives the size asked for, which the window's
// minimum size may overrule.
std::string RandomUser::resize_window() {
    const int width = 400 + pick(1521);
    const int height = 300 + pick(901);
    window_.resize(width, height);
    return "window " + std::to_string(width) + "x" + std::to_string(height);
}

// Copies a file to keep_folder, if one is set. The counter keeps names apart: the third file of
// seed 7 may become "seed7-3-plan-7-1.kelpra". QFile::copy does not overwrite, so a copy of that
// name from an earlier run stays.
void RandomUser::keep(const QString& path) {
    if (keep_folder.isEmpty()) return;
    QDir().mkpath(keep_folder);
    const QString name =
        QString("seed%1-%2-%3").arg(seed_).arg(++kept_).arg(QFileInfo(path).fileName());
    QFile::copy(path, QDir(keep_folder).filePath(name));
}

std::string RandomUser::save() {
    p_.saveCommandsButton->click();
    // The saved file must hold the command file as shown. It is removed again, so that a
    // second save within the same second is checked afresh.
    const QStringList saved = desktop_.entryList({"*_CVI_CFG.txt"}, QDir::Files);
    // Without a subsystem there is nothing the instrument could use, and nothing is written.
    const int expected = p_.tabSubsystem->count() > 0 ? 1 : 0;
    if (saved.size() != expected) fault = "save left " + std::to_string(saved.size()) + " files";
    for (const QString& name : saved) {
        QFile file(desktop_.filePath(name));
        const QString text =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "";
        const QString shown = p_.commandFileTextBrowser->toPlainText();
        if (text != shown) {
            fault = "saved file " + name.toStdString() + " is not the command file, " +
                    first_difference(text, shown);
        }
        file.close();
        keep(file.fileName());
        // Kept under a name of its own for the imports; the Desktop stays clear for the
        // next save.
        const QString kept = desktop_.filePath(
            QString("commands-%1-%2.txt").arg(seed_).arg(command_files_.size() + 1));
        // QFile::rename does not overwrite, so a file left by an earlier run with this seed has to
        // go first. The new name does not match "*_CVI_CFG.txt", so the next save does not count
        // it.
        QFile::remove(kept);
        if (QFile::rename(file.fileName(), kept)) command_files_.push_back(kept);
        // Matters when the rename failed: a file left here would be counted by the next save.
        QFile::remove(file.fileName());
    }
    return "save";
}

// Saves through the document, reads the file back from disk and compares the result with the
// model's plan. A failed save is not added to plans_, so open_plan() never draws it.
std::string RandomUser::save_plan() {
    const QString path =
        desktop_.filePath(QString("plan-%1-%2.kelpra").arg(seed_).arg(plans_.size() + 1));
    // Kept with the path, as the text open_plan() expects to see when this plan is opened again.
    const QString shown = p_.commandFileTextBrowser->toPlainText();
    if (!window_.document()->save_to(path)) {
        fault = "plan not saved to " + path.toStdString();
        return "save plan";
    }
    const PlanReadResult read = open_plan_file(path.toStdString());
    if (!read.plan || !(*read.plan == p_.model()->plan())) {
        fault = "the plan file does not give the deployment back: " + read.error;
    }
    keep(path);
    plans_.emplace_back(path, shown);
    return "save plan " + QFileInfo(path).fileName().toStdString();
}

std::string RandomUser::open_plan() {
    if (plans_.empty()) return save_plan();
    const auto& [path, shown] = plans_[pick(static_cast<int>(plans_.size()))];
    // Must exist before open_file(), which would otherwise block on any modal box it opens. Its
    // texts also give the reason when opening fails.
    const DialogAnswerer answerer;
    if (!window_.document()->open_file(path)) {
        fault = "saved plan not opened: " + answerer.texts.join(" / ").toStdString();
    } else if (p_.commandFileTextBrowser->toPlainText() != shown) {
        fault = "the opened plan shows another command file than when it was saved";
    }
    return "open plan " + QFileInfo(path).fileName().toStdString();
}

// Takes a file that save() kept. Its text must come back unchanged in the window after the import.
// With no file yet, it saves instead.
std::string RandomUser::import_commands() {
    if (command_files_.empty()) return save();
    const QString path = command_files_[pick(static_cast<int>(command_files_.size()))];
    QFile file(path);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "";
    const DialogAnswerer answerer;
    if (!window_.document()->open_file(path)) {
        fault = "saved command file not imported: " + answerer.texts.join(" / ").toStdString();
    } else if (p_.commandFileTextBrowser->toPlainText() != text) {
        fault = "the imported command file shows as another command file";
    }
    return "import " + QFileInfo(path).fileName().toStdString();
}

// Finds the action by its shortcut, so an action that loses the shortcut is reported as a fault.
std::string RandomUser::undo_or_redo(bool undo) {
    const QKeySequence keys =
        undo ? QKeySequence::Undo : QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
    for (QAction* action : window_.findChildren<QAction*>()) {
        if (!action->shortcuts().contains(keys)) continue;
        // Read before the trigger, which may change the action's text.
        const std::string text = action->text().toStdString();
        // A disabled action is no fault: there may be nothing to undo or redo.
        if (!action->isEnabled()) return text + " (disabled)";
        action->trigger();
        return text;
    }
    fault = undo ? "no action for Undo" : "no action for Redo";
    return "undo or redo";
}
