#pragma once

#include <QObject>
#include <QString>

#include "ADCP/Plan/Plan.h"

class PlanModel;
class PredictorVM;
class QMainWindow;

// The window's plan file: which file the plan was opened from or saved to, whether the plan
// changed since (the undo stack away from its clean point, also for a plan never saved), and
// the window title that says so. New, opening, importing and saving go through here.
class PlanDocument : public QObject {
    Q_OBJECT

public:
    PlanDocument(QMainWindow* window, PredictorVM* panel);

    // The plan file, empty while the plan has none (at start, after New Plan, after an
    // import).
    const QString& plan_path() const { return path_; }
    // True when the plan has changes not saved to a plan file: the undo stack is not at its
    // clean point (the start, New Plan, or the last plan opened, imported or saved).
    bool modified() const;

    // Asks Save, Discard or Cancel when the plan has unsaved changes; true when the caller
    // may go on (nothing to lose, saved, or discarded).
    bool confirm_discard();
    // The quit question: "Are you sure you want to quit?" with Close and Cancel, and with
    // unsaved changes also Save (saving first, asking for a name if the plan has none);
    // true when the window may close.
    bool confirm_quit();

    // File menu operations. Each asks before discarding unsaved changes.
    void new_plan();
    bool open_dialog();
    bool import_dialog();
    // Opens a plan file or imports a command file, told apart by their content. The whole
    // file is checked first: a refused file changes nothing and says why in a message box.
    bool open_file(const QString& path);
    bool save_plan();
    bool save_as();
    // Writes the plan atomically to `path` (a failed write leaves the old file as it was)
    // and makes it the window's plan file; a failure says why in the status bar.
    bool save_to(const QString& path);

signals:
    // Something the user must read (values changed on opening, lines skipped on importing, a
    // plan not saved), saying what happened and what to do; shown until dismissed.
    void message(const QString& text);
    // A plan file was opened from or saved to `path`.
    void plan_file_used(const QString& path);

private:
    bool load(const QString& path);
    void update_title();
    void show_in_status_bar(const QString& text);

    QMainWindow* window_;
    PredictorVM* panel_;
    PlanModel* model_;
    QString path_;
};
