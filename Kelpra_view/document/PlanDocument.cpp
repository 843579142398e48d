/*
 * Ties the window's plan to its file, its undo stack and its autosave. The undo stack's clean
 * point decides what counts as unsaved: leaving it starts the autosave timer, and coming back to
 * it deletes the autosave. A new, opened or recovered plan goes into the model first, then the
 * clean point is set or dropped, and then use_file records the file, its watch and its lock state.
 * At the program's start, recovery runs before the file argument is looked at, so that recovered
 * work is not replaced unasked.
 */
#include "PlanDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QUndoStack>
#include <utility>

#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "Autosave.h"
#include "AutosaveFile.h"
#include "CheckedSave.h"
#include "DocumentQuestions.h"
#include "PlanFileWatch.h"
#include "PlanModel.h"
#include "ViewText.h"

using kelpra::kPlanExtension;
using kelpra::open_plan_file;
using kelpra::Plan;
using kelpra::PlanReadResult;
using kelpra::read_plan;
using kelpra::write_plan;

namespace {

const char* const kTitle = "Corvane Inc. - Kelpra";

// An edit is in the autosave this long after it, however fast edits follow each other (the
// timer is not restarted by later edits), so that a kill loses at most the last second.
constexpr int kAutosaveDelayMs = 700;

// The same wording must go to message and later to message_gone, which names a message by its
// text, so both take it from here.
QString changed_on_disk_text() { return QObject::tr("The plan file changed on disk."); }
QString removed_text() {
    return QObject::tr("The plan file was deleted or moved away: Save Plan writes it again.");
}

}  // namespace

// plan_lock_ depends on autosave_->enabled(), and members are initialised in the order the header
// declares them, so autosave_ must stay declared before plan_lock_. Without autosave the lock is
// given an empty folder.
PlanDocument::PlanDocument(QMainWindow* window, const QString& data_folder)
    : QObject(window),
      window_(window),
      model_(new PlanModel(fresh_plan(), this)),
      autosave_(new Autosave(data_folder, this)),
      watch_(new PlanFileWatch(this)),
      plan_lock_(autosave_->enabled() ? data_folder : QString()) {
    autosave_timer_.setSingleShot(true);
    autosave_timer_.setInterval(kAutosaveDelayMs);
    connect(&autosave_timer_, &QTimer::timeout, this, [this] { write_autosave(); });
    const auto edited = [this] {
        // Edits at 0, 300 and 600 ms lead to one write at 700 ms that holds all three.
        if (modified() && !autosave_timer_.isActive()) autosave_timer_.start();
    };
    connect(model_, &PlanModel::changed, this, edited);
    // Listening to `changed` alone is not enough: resetClean makes the plan unsaved without any
    // edit, and the autosave must start then too.
    connect(model_->undo_stack(), &QUndoStack::cleanChanged, this, [this, edited](bool clean) {
        update_title();
        if (!clean) return edited();
        // Saved, opened, or undone back to the file: nothing is unsaved any more.
        autosave_timer_.stop();
        autosave_->remove();
    });
    connect(autosave_, &Autosave::failed, this, [this](const QString& why) {
        // Only the first failure of a row is told. The text is kept until a write succeeds, which
        // withdraws the message and lets a later failure be told again.
        if (!autosave_failure_.isEmpty()) return;
        autosave_failure_ = tr("Autosave failed: %1. Kelpra keeps trying; save the plan to keep "
                               "your changes.")
                                .arg(why);
        emit message(autosave_failure_);
    });
    connect(autosave_, &Autosave::written, this, [this] {
        if (autosave_failure_.isEmpty()) return;
        emit message_gone(autosave_failure_);
        autosave_failure_.clear();
    });
    connect(watch_, &PlanFileWatch::changed, this, [this] {
        // The file is there again, so a message that it was deleted no longer holds.
        emit message_gone(removed_text());
        // The buttons act on path_ as it is when pressed. use_file withdraws this message whenever
        // the window's file is set, so it does not outlive the file it speaks of. Reload goes
        // straight to load, which does not ask about unsaved changes.
        emit message(changed_on_disk_text(), {{tr("Reload"), [this] { load(path_); }},
                                              {tr("Keep Mine"), [this] {
                                                   // The file no longer holds what is shown.
                                                   watch_->set_baseline(file_sha1(path_));
                                                   // With the content on disk as the new baseline,
                                                   // save_to does not ask about this same change again.
                                                   model_->undo_stack()->resetClean();
                                               }}});
    });
    connect(watch_, &PlanFileWatch::removed, this, [this] {
        // No file holds the plan now, so it counts as unsaved even without an edit, and the
        // autosave starts through cleanChanged.
        model_->undo_stack()->resetClean();
        emit message(removed_text());
    });
    if (!autosave_->enabled()) {
        // Told once the window listens.
        QTimer::singleShot(0, this, [this, data_folder] {
            emit message(tr("Autosave is off: Kelpra cannot write to %1. Save the plan often; "
                            "unsaved changes are lost if Kelpra ends abnormally, and another "
                            "Kelpra is not kept from opening and saving the same plan file.")
                             .arg(QDir::toNativeSeparators(data_folder)));
        });
    }
    update_title();
}

// model_, autosave_ and watch_ are children of this object, so QObject deletes them, after the
// members held by value (timer and lock) are gone.
PlanDocument::~PlanDocument() = default;

bool PlanDocument::modified() const { return model_->modified(); }

bool PlanDocument::confirm_discard() {
    if (!modified()) return true;
    const auto answer = QMessageBox::question(
        window_, tr("Unsaved changes"), tr("The plan has unsaved changes. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // A failed save or a cancelled file dialog gives false, so the caller stops and the plan
    // stays.
    if (answer == QMessageBox::Save) return save_plan();
    return answer == QMessageBox::Discard;
}

bool PlanDocument::confirm_quit() {
    QMessageBox box(QMessageBox::Question, "Message", "Are you sure you want to quit?",
                    QMessageBox::Close | QMessageBox::Cancel, window_);
    box.setDefaultButton(QMessageBox::Cancel);
    if (modified()) {
        box.setInformativeText(tr("The plan has unsaved changes."));
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
        // setStandardButtons replaces the buttons, and the default chosen above goes with them, so
        // it is set again.
        box.setDefaultButton(QMessageBox::Cancel);
    }
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (answer == QMessageBox::Save) return save_plan();
    return answer == QMessageBox::Close;
}

void PlanDocument::new_plan() {
    if (!confirm_discard()) return;
    model_->replace(tr("New Plan"), fresh_plan());
    // The replace above is an undo step and may have started the autosave timer. Setting the clean
    // point stops the timer and removes the autosave.
    model_->undo_stack()->setClean();
    use_file({}, {}, false);
    emit started_anew();
}

bool PlanDocument::open_dialog() {
    if (!confirm_discard()) return false;
    const QString path = QFileDialog::getOpenFileName(
        window_, tr("Open Plan"), QFileInfo(path_).path(), tr("Kelpra plans (*.kelpra)"));
    return !path.isEmpty() && load(path);
}

// The dialog does not decide the kind of file: load goes by the content, so a plan file picked
// here is opened as a plan, with lock and watch.
bool PlanDocument::import_dialog() {
    if (!confirm_discard()) return false;
    const QString path =
        QFileDialog::getOpenFileName(window_, tr("Import Command File"), QFileInfo(path_).path(),
                                     tr("Command files (*.txt);;All files (*)"));
    return !path.isEmpty() && load(path);
}

bool PlanDocument::open_file(const QString& path) { return confirm_discard() && load(path); }

// Reads and checks the file before it changes the model or path_, so a refused file leaves the
// plan shown as it was. Callers ask confirm_discard first where unsaved changes matter.
bool PlanDocument::load(const QString& given) {
    // Kept absolute: the autosave may be recovered from another working folder.
    const QString path = given.isEmpty() ? given : QFileInfo(given).absoluteFilePath();
    const PlanReadResult read = open_plan_file(path.toStdString());
    if (!read.plan) {
        QMessageBox box(QMessageBox::Warning, tr("Not opened"),
                        QFileInfo(path).fileName() + ": " + qs(read.error), QMessageBox::Ok,
                        window_);
        box.setInformativeText(
            tr("The plan shown is unchanged. Correct the file or open another one."));
        box.exec();
        return false;
    }
    bool read_only = false;
    // Only plan files are locked; an imported command file is read once and not kept as the
    // window's file.
    if (read.plan_file && !plan_lock_.take(path)) {
        if (!ask_open_read_only(window_, path)) return false;
        read_only = true;
    }
    // This hash becomes the watch's baseline. An import needs none, since use_file then gets an
    // empty path and watches nothing.
    const QByteArray sha1 = read.plan_file ? file_sha1(path) : QByteArray();
    model_->replace(read.plan_file ? tr("Open Plan") : tr("Import Command File"), *read.plan);
    model_->undo_stack()->setClean();
    // An imported command file is not a plan file: the window has none after it.
    use_file(read.plan_file ? path : QString(), sha1, read_only);
    QString status = (read.plan_file ? tr("Plan opened: ") : tr("Command file imported: ")) +
                     QFileInfo(path).fileName();
    // This must follow setClean and use_file above: for a plan file the clean point just set is
    // dropped again.
    if (!read.notice.empty()) {
        status += ". " + qs(read.notice);
        const QString what = QFileInfo(path).fileName() + ": " + qs(read.notice) + " ";
        if (read.plan_file) {
            // The file no longer holds what is shown: saving would write the changed values.
            model_->undo_stack()->resetClean();
            update_title();
            emit message(what + tr("Check them, then save the plan to keep them."));
        } else {
            emit message(what + tr("Kelpra did not take these lines: check the settings they "
                                   "were meant for in the tabs before saving the command file."));
        }
    }
    show_in_status_bar(status);
    if (read.plan_file) emit plan_file_used(path);
    return true;
}

// The one place where path_, read_only_ and the watch change together. It only releases the lock;
// a caller that passes a writable path must have taken the lock for it already.
void PlanDocument::use_file(const QString& path, const QByteArray& content_sha1, bool read_only) {
    if (path.isEmpty() || read_only) plan_lock_.release();
    path_ = path;
    read_only_ = read_only;
    // The watch first looks at the file after its settle time, so the two message_gone below
    // cannot withdraw a message it raises about the new file.
    watch_->watch(path, content_sha1);
    emit message_gone(changed_on_disk_text());
    emit message_gone(removed_text());
    update_title();
}

bool PlanDocument::save_plan() {
    // A read-only file belongs to another running Kelpra, so it is treated like a plan without a
    // name.
    return path_.isEmpty() || read_only_ ? save_as() : save_to(path_);
}

bool PlanDocument::save_as() {
    QString path = QFileDialog::getSaveFileName(window_, tr("Save Plan As"),
                                                path_.isEmpty() ? QString() : path_,
                                                tr("Kelpra plans (*.kelpra)"));
    if (path.isEmpty()) return false;
    // "survey" gets the plan extension, while "survey.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QString::fromUtf8(kPlanExtension);
    return save_to(path);
}

bool PlanDocument::save_to(const QString& given) {
    const QString path = QFileInfo(given).absoluteFilePath();
    // Compared as files, not as text, so two spellings of one path count as the same file.
    const bool same_file = !path_.isEmpty() && QFileInfo(path) == QFileInfo(path_);
    // The lock comes before any writing: when another Kelpra holds the file, nothing on disk is
    // touched.
    if (!plan_lock_.take(path)) {
        emit message(tr("Plan not saved to %1: another running Kelpra has it open. Choose "
                        "File > Save Plan As... to save it under another name.")
                         .arg(path));
        return false;
    }
    // The watch's baseline belongs to path_ only, so there is nothing to compare for any other
    // target.
    if (same_file && watch_->changed_on_disk() && !ask_overwrite_changed_file(window_))
        return false;
    const std::string text = write_plan(model_->plan());
    // Written beside the target and renamed over it only once complete.
    CheckedSave file(path);
    if (file.open() && file.write(QByteArray::fromStdString(text)) && file.commit()) {
        // Setting the clean point deletes the autosave, so it must wait until commit has
        // succeeded.
        model_->undo_stack()->setClean();
        // The baseline is the hash of the text written, not of the file read back, so a change
        // another program makes right after the save is still noticed.
        use_file(path, content_sha1(QByteArray::fromStdString(text)), false);
        show_in_status_bar(tr("Plan saved to ") + path);
        // The exchange empties save_failure_ and hands its old text to the signal in one step.
        if (!save_failure_.isEmpty()) emit message_gone(std::exchange(save_failure_, {}));
        emit plan_file_used(path);
        return true;
    }
    // The window's own file stays locked for it.
    if (!path_.isEmpty() && !read_only_) plan_lock_.take(path_);
    const QString why = tr("Plan not saved to ") + path + ": " + file.why();
    show_in_status_bar(why);
    // A failed save does not replace the target, so a file found here still holds its earlier
    // content; a new name may have no file at all.
    const QString kept = QFileInfo::exists(path)
                             ? tr("the file keeps its last saved version and the changes stay "
                                  "open here")
                             : tr("the changes stay open here");
    // Repeated failures show one message: the earlier one is withdrawn before the new one is sent.
    if (!save_failure_.isEmpty()) emit message_gone(save_failure_);
    save_failure_ = why + ". " +
                    tr("Nothing was lost: %1. Choose File > Save Plan As... to save them in "
                       "another folder or under another name.")
                        .arg(kept);
    emit message(save_failure_);
    return false;
}

// True means that a plan was recovered or `file` was opened. After a recovery it stays true even
// when `file` is left unopened.
bool PlanDocument::start(const QString& file) {
    const bool recovered = offer_recovery();
    if (file.isEmpty()) return recovered;
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!recovered) return open_file(path);
    // The recovered plan is that file's unsaved work: it is the file, opened.
    if (!path_.isEmpty() && QFileInfo(path_) == QFileInfo(path)) return true;
    // Opening the file now would ask at once to throw the recovered work away.
    const QString text = tr("Unsaved work was recovered, so %1 was not opened over it. Save the "
                            "recovered plan, then open %1.")
                             .arg(QFileInfo(path).fileName());
    emit message(text, {{tr("Open %1").arg(QFileInfo(path).fileName()), [this, path, text] {
                             // The message stays when the user cancels or the file is refused, so
                             // its button can be tried again.
                             if (open_file(path)) emit message_gone(text);
                         }}});
    return true;
}

// Each readable autosave is asked about in turn. If two are recovered, the second finds the first
// one's plan unsaved, and recover asks about that before replacing it.
bool PlanDocument::offer_recovery() {
    if (!autosave_->enabled()) return false;
    clean_leftovers(autosave_->folder());
    bool recovered = false;
    const StaleAutosaves found = claim_stale_autosaves(autosave_->folder());
    for (const QString& locked : found.unreadable_locks) {
        emit message(tr("An autosave was not offered: its lock file %1 cannot be read or "
                        "removed. If no other Kelpra is running, remove that file and start "
                        "Kelpra again.")
                         .arg(QDir::toNativeSeparators(locked)));
    }
    for (const StaleAutosave& stale : found.autosaves) {
        QFile file(stale.path);
        const AutosaveRead read =
            read_autosave(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        // Closed before the branches below, which may rename or remove the file; Windows refuses
        // that while it is open.
        file.close();
        // Tested before the missing content, so that an autosave in a newer format is left in
        // place and not set aside as damaged.
        if (read.newer) {
            emit message(tr("An autosave of a newer Kelpra is kept for it (%1): %2.")
                             .arg(read.error, QDir::toNativeSeparators(stale.path)));
            continue;
        }
        if (!read.content) {
            set_aside(stale.path, read.error);
            continue;
        }
        const PlanReadResult plan = read_plan(read.content->plan_text.toStdString());
        if (!plan.plan) {
            set_aside(stale.path, qs(plan.error));
            continue;
        }
        // Later matches neither branch below, so the file stays for the next start.
        const RecoveryAnswer answer = ask_recovery(window_, *plan.plan, *read.content);
        if (answer == RecoveryAnswer::Recover) {
            // Kept for the next start when the user keeps the plan shown instead.
            if (recover(*read.content, *plan.plan)) {
                // Removed only now, when recover has put the plan into this window's own autosave.
                QFile::remove(stale.path);
                recovered = true;
            }
        } else if (answer == RecoveryAnswer::Discard) {
            QFile::remove(stale.path);
        }
    }
    return recovered;
}

// Order matters: the clean point must be dropped and the file recorded before write_autosave,
// which does nothing for an unmodified plan and stores path_ and the baseline.
bool PlanDocument::recover(const AutosaveContent& content, const Plan& plan) {
    if (!confirm_discard()) return false;
    // The undo stack starts at the recovered plan, which no file holds.
    model_->reset(plan);
    model_->undo_stack()->resetClean();
    QString path = content.original_path;
    if (QFileInfo(path).isRelative() && !path.isEmpty()) {
        // Named from a working folder that is not known: saving would write elsewhere.
        emit message(tr("The recovered plan's file was named as %1, relative to a folder "
                        "Kelpra does not know. Choose File > Save Plan As... to keep it.")
                         .arg(path));
        path.clear();
    }
    // Unlike load, this does not ask: a file locked by another Kelpra just makes the recovered
    // plan read-only.
    const bool elsewhere = !path.isEmpty() && !plan_lock_.take(path);
    // The baseline is the hash kept in the autosave, not that of the file as it is now. If the
    // file changed in between, the watch tells it and save_to asks before overwriting.
    use_file(path, path.isEmpty() ? QByteArray() : content.original_sha1, elsewhere);
    if (elsewhere) {
        emit message(tr("%1 is open in another running Kelpra: the recovered plan is shown "
                        "read-only. Choose File > Save Plan As... to keep it.")
                         .arg(QFileInfo(path).fileName()));
    }
    // In this window's autosave before the old one goes.
    write_autosave();
    // Writing happens off the UI thread, while offer_recovery deletes the old autosave as soon as
    // this method returns true.
    autosave_->flush();
    show_in_status_bar(tr("Unsaved work recovered"));
    return true;
}

void PlanDocument::set_aside(const QString& autosave, const QString& why) {
    // The time in the name keeps this file apart from one set aside earlier from the same autosave
    // path.
    const QString aside =
        autosave + "." + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss") + ".damaged";
    QFile::rename(autosave, aside);
    emit message(tr("An autosave could not be recovered (%1). It was set aside as %2.")
                     .arg(why, QDir::toNativeSeparators(aside)));
}

void PlanDocument::write_autosave() {
    // A call while the plan is at its clean point must not bring back an autosave that was just
    // removed.
    if (!modified()) return;
    AutosaveContent content;
    content.plan_text = qs(write_plan(model_->plan()));
    content.original_path = path_;
    // Stored so that a recovery can tell whether the plan file changed after this window last read
    // or wrote it.
    content.original_sha1 = watch_->baseline();
    content.saved_at = QDateTime::currentDateTimeUtc();
    autosave_->write(autosave_bytes(content));
}

void PlanDocument::update_title() {
    // "[*]" shows as "*" while the plan has unsaved changes, with or without a plan file.
    if (path_.isEmpty()) {
        window_->setWindowTitle(QString(kTitle) + "[*]");
    } else {
        // A read-only "survey.kelpra" with unsaved changes shows as "survey.kelpra* (read-only) -
        // " and the program's title.
        window_->setWindowTitle(QFileInfo(path_).fileName() + "[*]" +
                                (read_only_ ? tr(" (read-only)") : QString()) + " - " + kTitle);
    }
    // Qt shows or hides the star by this flag, so it is set for both forms of the title.
    window_->setWindowModified(modified());
}

void PlanDocument::show_in_status_bar(const QString& text) {
    // Without a timeout the text stays until another message replaces it.
    window_->statusBar()->showMessage(text);
}
