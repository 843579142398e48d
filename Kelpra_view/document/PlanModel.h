#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanEdit.h"

class QUndoStack;

// The plan a new window and New Plan start with: the start state, its deployment starting at
// the next full hour of local time.
kelpra::Plan fresh_plan();

// The window's document: the plan the window shows, the undo stack of its edits and the one
// evaluation every figure and text on screen comes from.
class PlanModel : public QObject {
    Q_OBJECT

public:
    // Holds `start` (the plan rules applied), with an empty undo stack at its clean point.
    explicit PlanModel(const kelpra::Plan& start, QObject* parent = nullptr);
    // The undo stack goes first, without a word: its own destructor would announce a change of
    // its clean state to listeners that may ask this half-destroyed model about it.
    ~PlanModel() override;

    const kelpra::Plan& plan() const { return plan_; }
    // evaluate_plan(plan()), kept up to date.
    const kelpra::PlanEvaluation& evaluation() const { return evaluation_; }
    QUndoStack* undo_stack() { return stack_; }
    const QUndoStack* undo_stack() const { return stack_; }

    // One undoable edit: `change` is applied to a copy of the plan, the plan rules run on the
    // result, and it becomes the plan. Consecutive edits with the same non-empty merge key
    // merge into one undo step. `text` names the edit ("Bin Size", "Close [3] - 600 kHz").
    // An edit that changes nothing leaves the plan and the undo stack as they are.
    void edit(const QString& text, const std::function<void(kelpra::Plan&)>& change,
              const QString& merge_key = {});
    // Sets the catalogue's setting `key` of tab `tab` (of the panel when absent) to `value`
    // as set_setting does: checked, kept within its limits, its rules applied
    // (burst IDs renumbered where the catalogue says so). One undoable edit as edit() makes,
    // named `text`, or the setting's edit name when `text` is empty. A refused value leaves
    // the plan as it is. Either is said (`said`) in the core's words.
    void set(std::optional<std::size_t> tab, const std::string& key,
             const kelpra::SettingValue& value, const QString& merge_key = {},
             const QString& text = {});
    // `changes` applied in order as set_settings does, one undoable edit named `text`. A
    // refused value leaves the plan as it is.
    void set_all(const std::vector<kelpra::SettingChange>& changes, const QString& text);
    // The whole plan, one undo step.
    void replace(const QString& text, const kelpra::Plan& plan);
    // Starts over with `plan` and an empty undo stack at its clean point (no undo step).
    void reset(const kelpra::Plan& plan);
    // No edit merges into the last one any more (a box's editing has finished).
    void close_merging();

    // Whether the plan differs from its clean point on the undo stack.
    bool modified() const;

signals:
    // plan() and evaluation() are new; views repaint from them.
    void changed();
    // An undo or redo changed tab `tab` alone, which the window then shows.
    void tab_stepped(std::size_t tab);
    // What the core said of a value set: brought within its limits, or refused. Said once
    // the edit is on the undo stack.
    void said(const QString& text);

private:
    class Step;
    void set_plan(const kelpra::Plan& plan);
    // Says `edit`'s notice or error, after the edit it belongs to has been made.
    void say_later(const kelpra::PlanEdit& edit);

    kelpra::Plan plan_;
    kelpra::PredictorDefaults defaults_;  // the defaults file evaluation_ was made with
    kelpra::PlanEvaluation evaluation_;
    QUndoStack* stack_;
    int merge_serial_ = 0;  // raised to stop merging
    bool showing_ = false;  // `changed` is being emitted
};
