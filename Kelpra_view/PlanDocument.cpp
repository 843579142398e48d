/*
 * Ties one plan file to the window and keeps the path, the undo stack's clean point and the title
 * in step. Opening and importing ask about unsaved changes first and then share load(), which
 * checks the whole file before the model is touched; both ways of saving end in save_to(). Each
 * successful operation replaces or writes the plan first, then marks the stack clean, sets the
 * path and refreshes the title. Results go to the status bar, and those needing action are also
 * emitted as messages.
 */
#include "PlanDocument.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QSaveFile>
#include <QStatusBar>
#include <QUndoStack>

#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanRules.h"
#include "DeploymentAnswers.h"
#include "PlanModel.h"
#include "PlanWidgets.h"
#include "ViewText.h"
#include "predictor_vm.h"

namespace {

const char* const kTitle = "Corvane Inc. - Kelpra";

}  // namespace

PlanDocument::PlanDocument(QMainWindow* window, PredictorVM* panel)
    : QObject(window), window_(window), panel_(panel), model_(panel->model()) {
    // This fires only when the clean state flips, so code that changes `path_` has to call
    // update_title() itself.
    connect(model_->undo_stack(), &QUndoStack::cleanChanged, this, [this] { update_title(); });
    update_title();
}

bool PlanDocument::modified() const { return model_->modified(); }

bool PlanDocument::confirm_discard() {
    if (!modified()) return true;
    const auto answer = QMessageBox::question(
        window_, tr("Unsaved changes"), tr("The plan has unsaved changes. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // A cancelled file dialog or a failed write makes save_plan() return false, which also stops
    // the caller from discarding the plan.
    if (answer == QMessageBox::Save) return save_plan();
    return answer == QMessageBox::Discard;
}

// Close counts as consent to lose unsaved changes, so the box mentions them when there are any.
// Save lets the window close only if the write succeeded, and Cancel is the default, so a stray
// Enter does not quit.
bool PlanDocument::confirm_quit() {
    QMessageBox box(QMessageBox::Question, "Message", "Are you sure you want to quit?",
                    QMessageBox::Close | QMessageBox::Cancel, window_);
    box.setDefaultButton(QMessageBox::Cancel);
    if (modified()) {
        box.setInformativeText(tr("The plan has unsaved changes."));
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
    }
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (answer == QMessageBox::Save) return save_plan();
    return answer == QMessageBox::Close;
}

void PlanDocument::new_plan() {
    if (!confirm_discard()) return;
    model_->replace(tr("New Plan"), start_plan(next_full_hour_text()));
    // setClean() marks the stack's current position, so it has to come after the replacement;
    // otherwise the new plan would count as modified.
    model_->undo_stack()->setClean();
    path_.clear();
    update_title();
    panel_->show_begin_message();
}

bool PlanDocument::open_dialog() {
    if (!confirm_discard()) return false;
    const QString path = QFileDialog::getOpenFileName(
        window_, tr("Open Plan"), QFileInfo(path_).path(), tr("Kelpra plans (*.kelpra)"));
    return !path.isEmpty() && load(path);
}

// Differs from open_dialog() only in the dialog's title and filter. load() goes by what the reader
// reports, so a plan file picked here is still opened as a plan file.
bool PlanDocument::import_dialog() {
    if (!confirm_discard()) return false;
    const QString path =
        QFileDialog::getOpenFileName(window_, tr("Import Command File"), QFileInfo(path_).path(),
                                     tr("Command files (*.txt);;All files (*)"));
    return !path.isEmpty() && load(path);
}

bool PlanDocument::open_file(const QString& path) { return confirm_discard() && load(path); }

// Does not ask about unsaved changes; its callers do that first. Up to apply_plan() nothing in the
// window changes, so a refused file leaves the plan, path and title as they were.
bool PlanDocument::load(const QString& path) {
    const PlanReadResult read = open_plan_file(path.toStdString());
    std::string problem = read.error;
    // A read error is reported ahead of a mismatch with the panel's lists, which can be checked
    // only once there is a plan.
    if (problem.empty() && read.plan) problem = plan_problem(*panel_, *read.plan);
    if (!read.plan || !problem.empty()) {
        QMessageBox box(QMessageBox::Warning, tr("Not opened"),
                        QFileInfo(path).fileName() + ": " + qs(problem), QMessageBox::Ok, window_);
        box.setInformativeText(
            tr("The plan shown is unchanged. Correct the file or open another one."));
        box.exec();
        return false;
    }
    // The returned problem needs no handling here: apply_plan() repeats the plan_problem() check
    // that has just passed.
    apply_plan(*panel_, *read.plan, read.plan_file ? tr("Open Plan") : tr("Import Command File"));
    model_->undo_stack()->setClean();
    // An imported command file is not a plan file: the window has none after it.
    path_ = read.plan_file ? path : QString();
    update_title();
    QString status = (read.plan_file ? tr("Plan opened: ") : tr("Command file imported: ")) +
                     QFileInfo(path).fileName();
    if (!read.notice.empty()) {
        status += ". " + qs(read.notice);
        const QString what = QFileInfo(path).fileName() + ": " + qs(read.notice) + " ";
        // resetClean() has to follow the setClean() above, which would otherwise undo it. An
        // import with a notice stays clean, since there is no plan file that could differ from it.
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
    // An imported command file is not announced, because the signal stands for plan files only.
    if (read.plan_file) emit plan_file_used(path);
    return true;
}

bool PlanDocument::save_plan() { return path_.isEmpty() ? save_as() : save_to(path_); }

bool PlanDocument::save_as() {
    QString path = QFileDialog::getSaveFileName(window_, tr("Save Plan As"),
                                                path_.isEmpty() ? QString() : path_,
                                                tr("Kelpra plans (*.kelpra)"));
    if (path.isEmpty()) return false;
    // The extension is added only to a name without a suffix: "survey" gets it, while "survey.txt"
    // is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QString::fromUtf8(kPlanExtension);
    return save_to(path);
}

bool PlanDocument::save_to(const QString& path) {
    const std::string text = write_plan(model_->plan());
    // Written beside the target and renamed over it only once complete.
    QSaveFile file(path);
    // The tests run in order, so a short write never reaches commit(), and a QSaveFile destroyed
    // without a commit drops its temporary file. The path and the clean point change only after
    // the commit, so after a failure the plan still counts as unsaved.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) ==
            static_cast<qint64>(text.size()) &&
        file.commit()) {
        path_ = path;
        model_->undo_stack()->setClean();
        update_title();
        show_in_status_bar(tr("Plan saved to ") + path);
        emit plan_file_used(path);
        return true;
    }
    const QString why = tr("Plan not saved to ") + path + ": " + file.errorString();
    show_in_status_bar(why);
    emit message(why + ". " +
                 tr("Nothing was lost: choose File > Save Plan As... to save it in another "
                    "folder or under another name."));
    return false;
}

void PlanDocument::update_title() {
    // "[*]" shows as "*" while the plan has unsaved changes, with or without a plan file.
    if (path_.isEmpty()) {
        window_->setWindowTitle(QString(kTitle) + "[*]");
    } else {
        window_->setWindowTitle(QFileInfo(path_).fileName() + "[*] - " + kTitle);
    }
    // This must follow setWindowTitle(): Qt shows the modified mark at the "[*]" placeholder and
    // warns if the title has none.
    window_->setWindowModified(modified());
}

void PlanDocument::show_in_status_bar(const QString& text) {
    // Without a timeout the text stays until another message replaces it or it is cleared.
    window_->statusBar()->showMessage(text);
}
