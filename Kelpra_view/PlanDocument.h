#pragma once

#include <QObject>
#include <QString>

#include "ADCP/Plan.h"

class PredictorVM;
class QMainWindow;

// The window's plan file: which file the deployment was opened from or saved to, whether the
// deployment changed since, and the window title that says so. Opening and saving go
// through here; the widgets stay the only state and are read whenever a plan is needed.
class PlanDocument : public QObject {
    Q_OBJECT

public:
    PlanDocument(QMainWindow* window, PredictorVM* panel);

    // The plan file, empty while the deployment has none (at start, after New Plan, after an
    // import).
    const QString& path() const { return path_; }
    // True when the deployment came from a file or went into one (opened, imported or saved)
    // and differs from it now, or when opening the plan file changed values to fit the boxes. Work
    // never saved as a plan is not counted: the window then behaves as it does without plan files.
    bool modified() const;

    // Asks Save, Discard or Cancel when the deployment has unsaved changes; true when the
    // caller may go on (nothing to lose, saved, or discarded).
    bool confirm_discard();

    // File menu operations. Each asks before discarding unsaved changes.
    void new_plan();
    bool open_dialog();
    bool import_dialog();
    // Opens a plan file (a name ending in ".kelpra") or imports a command file (any other
    // name). The whole file is checked first: a refused file changes nothing and says why in
    // a message box.
    bool open(const QString& path);
    bool save();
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
    // The deployment now shown is the one in `path` (empty for an import), or with `tracked`
    // false, the start state.
    void set_clean(const QString& path, bool tracked = true);
    void update_title();
    void show_status(const QString& text);

    QMainWindow* window_;
    PredictorVM* panel_;
    QString path_;
    Plan clean_;                    // the deployment as last opened, imported or saved
    bool tracked_ = false;          // clean_ came from or went into a file
    bool changed_on_open_ = false;  // the plan file held values the boxes had to change
};
