#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "ADCP/Plan/Plan.h"
#include "MessageBar.h"
#include "PlanLock.h"

class Autosave;
struct AutosaveContent;
class PlanFileWatch;
class PlanModel;
class QMainWindow;

// The window's plan file: which file the plan was opened from or saved to, whether the plan
// changed since (the undo stack away from its clean point, also for a plan never saved), and
// the window title that says so. New, opening, importing and saving go through here.
//
// Unsaved work also survives the process: while the plan has unsaved changes it is kept in an
// autosave (see Autosave), at most a moment behind the last edit, and an autosave left by a
// Kelpra that ended abnormally is offered at the next start. The plan's own file is watched
// for changes by other programs, and locked against a second Kelpra opening it.
class PlanDocument : public QObject {
    Q_OBJECT

public:
    // The plan of `window`, a new plan at first. Autosaves and plan locks go to `data_folder`
    // (autosave_folder() in the program); when it cannot be written, the window works without
    // them and says so once.
    PlanDocument(QMainWindow* window, const QString& data_folder);
    ~PlanDocument() override;

    // The plan shown, its undo stack and its evaluation; owned by the document.
    PlanModel* model() const { return model_; }

    // The plan file, empty while the plan has none (at start, after New Plan, after an
    // import).
    const QString& plan_path() const { return path_; }
    // True when the plan has changes not saved to a plan file: the undo stack is not at its
    // clean point (the start, New Plan, or the last plan opened, imported or saved).
    bool modified() const;
    // True when the plan file is open in another running Kelpra too: Save asks for a new name.
    bool read_only() const { return read_only_; }
    // The autosave of this window (its file() is empty when autosave is off).
    Autosave* autosave() const { return autosave_; }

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

    // Offers, one after another, the autosaves that Kelpras which ended abnormally left
    // behind: Recover shows the plan as it was (modified, with its own file), Discard deletes
    // the autosave. An autosave that cannot be read is set aside and told in the messages; one
    // of a newer Kelpra is left for it and told. True when work was recovered.
    bool offer_recovery();
    // The start of the program: offers recovery, then opens `file` (the program's argument;
    // empty: none). A file that would replace recovered work is not opened: a message says so
    // and opens it on request, which asks before the recovered work is discarded.
    bool start(const QString& file);
    // Hands the plan to the autosave now, when it has unsaved changes (a timer does it a
    // moment after each edit). Only the plan's text is made here; the file is written off
    // the UI thread.
    void write_autosave();
    // The window's title: the plan file's name (or none) and whether it has unsaved changes.
    void update_title();

signals:
    // Something the user must read (values changed on opening, lines skipped on importing, a
    // plan not saved), saying what happened and what to do, with buttons for what the user
    // may do about it; shown until dismissed.
    void message(const QString& text, const QList<MessageAction>& actions = {});
    // A message shown before no longer holds.
    void message_gone(const QString& text);
    // New Plan has put the start state in place.
    void started_anew();
    // A plan file was opened from or saved to `path`.
    void plan_file_used(const QString& path);

private:
    bool load(const QString& path);
    // Shows a plan that was not saved: modified, with `content`'s plan file; false when the
    // user keeps the plan shown instead.
    bool recover(const AutosaveContent& content, const kelpra::Plan& plan);
    void set_aside(const QString& autosave, const QString& why);
    void use_file(const QString& path, const QByteArray& content_sha1, bool read_only);
    void show_in_status_bar(const QString& text);

    QMainWindow* window_;
    PlanModel* model_;
    QString path_;
    bool read_only_ = false;
    Autosave* autosave_;     // owned by this document
    QTimer autosave_timer_;  // runs from the first unsaved edit until the autosave is written
    QString autosave_failure_;  // the message of a failed autosave, until one succeeds
    QString save_failure_;      // the message of a failed save, until one succeeds
    PlanFileWatch* watch_;  // owned by this document
    PlanLock plan_lock_;
};
