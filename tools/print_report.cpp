/*
 * Builds the report of an evaluated plan, stamped with the local time, and writes it as a PDF
 * while a Qt application object lives for the call.
 */
#include "print_report.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Report/ReportOfPlan.h"
#include "ReportPdf.h"

using namespace kelpra;

std::string print_report(const Plan& plan, const PlanEvaluation& evaluation,
                         const std::string& plan_file, const std::string& pdf_path, char* argv0) {
    // No window is shown, so no display is needed whatever the environment names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps using argc and argv after construction, so both must outlive app.
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    QGuiApplication app(argc, argv);
    // The report names the plan file without its folders: "a/b.json" becomes "b.json".
    const Report report = report_of_plan(
        plan, evaluation, QFileInfo(QString::fromStdString(plan_file)).fileName().toStdString(),
        QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString());
    return write_report_pdf(report, QString::fromStdString(pdf_path));
}
