/*
 * Turns the model's current plan and evaluation into a report and writes it as a PDF where the
 * user chooses, reading the model without editing it.
 */
#include "ReportExport.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

#include "ADCP/Report/ReportOfPlan.h"
#include "PlanModel.h"
#include "ReportPdf.h"

using kelpra::Report;
using kelpra::report_of_plan;

Report window_report(const PlanModel& model, const QString& plan_file) {
    // Only the file's name goes in, not its folder; with no plan file it is empty.
    return report_of_plan(model.plan(), model.evaluation(),
                          QFileInfo(plan_file).fileName().toStdString(),
                          QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString());
}

void export_report(QMainWindow* window, const PlanModel& model, const QString& plan_file) {
    const QFileInfo plan(plan_file);
    // Only the last suffix is dropped: "site.v2.plan" suggests "site.v2.pdf".
    const QString suggested = plan_file.isEmpty()
                                  ? QDir::home().filePath(QObject::tr("Kelpra plan.pdf"))
                                  : plan.absoluteDir().filePath(plan.completeBaseName() + ".pdf");
    QString path = QFileDialog::getSaveFileName(window, QObject::tr("Export Report"), suggested,
                                                QObject::tr("PDF files (*.pdf)"));
    // Cancelled: the status bar keeps its message.
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
    // Built after the dialog closes, so the report's time is that of writing.
    const std::string error = write_report_pdf(window_report(model, plan_file), path);
    window->statusBar()->showMessage(error.empty() ? QObject::tr("Report written to %1").arg(path)
                                                   : QString::fromStdString(error));
}
