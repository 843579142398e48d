/*
 * Asks the questions about plan files that need the user's decision: opening a plan in use
 * elsewhere, saving over a file changed on disk, and recovering an autosave. Each function shows a
 * modal box, waits in exec() and returns only the answer; acting on it is left to the caller. The
 * first two default to Cancel, the recovery question to Recover.
 */
#include "DocumentQuestions.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "AutosaveFile.h"
#include "ViewText.h"

namespace {

// What the recovery question calls a plan: its deployment name, else its file's name.
QString plan_label(const kelpra::Plan& plan, const QString& original_path) {
    // The deployment name wins even when the plan has a file: "Mooring M3" is shown rather than
    // "m3.kelpra".
    if (!plan.panel.name.empty()) return qs(plan.panel.name);
    if (!original_path.isEmpty()) return QFileInfo(original_path).fileName();
    return QObject::tr("Untitled plan");
}

}  // namespace

bool ask_open_read_only(QWidget* parent, const QString& path) {
    QMessageBox box(
        QMessageBox::Question, QObject::tr("Plan Open Elsewhere"),
        QObject::tr("%1 is open in another running Kelpra.").arg(QFileInfo(path).fileName()),
        QMessageBox::Cancel, parent);
    box.setInformativeText(
        QObject::tr("Open it read-only here (Save then asks for a new name), or cancel."));
    QPushButton* read_only = box.addButton(QObject::tr("Open Read-Only"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    // The button added here has no standard code for exec() to return, so the clicked button is
    // compared instead. Cancel or closing the box gives false.
    return box.clickedButton() == read_only;
}

bool ask_overwrite_changed_file(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Plan File Changed"),
                    QObject::tr("The plan file changed on disk since Kelpra opened or saved it."),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setInformativeText(
        QObject::tr("Save over it with the plan shown here? Cancel keeps the file as it "
                    "is; File > Save Plan As... saves under another name."));
    // Pressing Enter without reading leaves the changed file untouched.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

RecoveryAnswer ask_recovery(QWidget* parent, const kelpra::Plan& plan,
                            const AutosaveContent& content) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Recover Unsaved Work"),
                    QObject::tr("Kelpra did not close normally while a plan had unsaved changes."),
                    QMessageBox::Discard, parent);
    // Both values go into one arg() call: with chained calls, a plan name containing "%2" would
    // have the date put into it.
    box.setInformativeText(
        QObject::tr("%1, last changed %2.")
            .arg(plan_label(plan, content.original_path),
                 content.saved_at.toLocalTime().toString("yyyy-MM-dd HH:mm:ss")));
    QPushButton* recover_button = box.addButton(QObject::tr("Recover"), QMessageBox::AcceptRole);
    box.setDefaultButton(recover_button);
    box.exec();
    if (box.clickedButton() == recover_button) return RecoveryAnswer::Recover;
    if (box.clickedButton() == box.button(QMessageBox::Discard)) return RecoveryAnswer::Discard;
    // Without a click on either button nothing is decided, and the answer is neither to recover
    // nor to discard.
    return RecoveryAnswer::Later;
}
