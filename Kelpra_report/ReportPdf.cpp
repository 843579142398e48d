/*
 * Lays a Report out as a paginated PDF. write_report_pdf() opens the target through CheckedSave,
 * then runs lay_out() twice: first on a PageFlow without a painter, to count the pages, then on
 * one that paints and is given that count. lay_out() fixes the order of the contents, which is the
 * brief, one section per tab and the command file, and reaches the page only through PageFlow, so
 * the same code serves both passes. The save is committed after painting has ended, and every
 * failure comes back as one line of text.
 */
#include "ReportPdf.h"

#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include "CheckedSave.h"
#include "PageFlow.h"
#include "PlanTradeoffPainter.h"
#include "ProfilePainter.h"
#include "ReportText.h"

using kelpra::Report;
using kelpra::ReportRow;
using kelpra::ReportTab;
using kelpra::ReportTone;

namespace {

std::vector<std::pair<QString, QString>> table(const std::vector<ReportRow>& rows) {
    std::vector<std::pair<QString, QString>> out;
    out.reserve(rows.size());
    for (const ReportRow& r : rows) out.emplace_back(qs(r.name), qs(r.value));
    return out;
}

void paragraphs(PageFlow& flow, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) flow.paragraph(qs(line));
}

// Black on white for paper, whatever the window's theme.
QPalette paper_palette() {
    QPalette p;
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    return p;
}

// There is no default label, so a compiler that checks enum switches can point out a tone added
// later. Until it has a case, such a tone prints black like Plain.
QColor tone_colour(ReportTone tone) {
    switch (tone) {
        case ReportTone::Warning:
            return QColor(200, 30, 30);
        case ReportTone::Caution:
            return QColor(190, 110, 0);
        case ReportTone::Plain:
            break;
    }
    return Qt::black;
}

std::vector<QString> cells(const std::vector<std::string>& texts) {
    std::vector<QString> out;
    for (const std::string& t : texts) out.push_back(qs(t));
    return out;
}

// The first page: what, where, until when, whether it lasts and what each subsystem
// measures; then the whole plan by ensemble interval and the deployment's settings.
void lay_out_brief(PageFlow& flow, const Report& r, double dots_per_mm) {
    flow.title(qs(r.title));
    flow.rows({{QObject::tr("Printed"), qs(r.date)}, {QObject::tr("Plan file"), qs(r.plan_file)}},
              2);
    flow.gap();
    flow.rows(table(r.facts), 2);
    // An empty verdict leaves out its gap as well. All its lines share the one tone.
    if (!r.verdict.empty()) {
        flow.gap();
        for (const std::string& line : r.verdict) {
            flow.emphasis(qs(line), tone_colour(r.verdict_tone));
        }
    }
    if (!r.turns.empty()) flow.paragraph(qs(r.turns));
    if (!r.reserve.empty()) flow.paragraph(qs(r.reserve));
    if (!r.derating.empty()) flow.paragraph(qs(r.derating));
    flow.subheading(QObject::tr("Subsystems"));
    std::vector<std::vector<QString>> rows;
    for (const auto& row : r.subsystems.rows) rows.push_back(cells(row));
    flow.table(cells(r.subsystems.columns), rows, cells(r.subsystems.totals));
    flow.subheading(QObject::tr("Warnings"));
    // An empty list is stated as "None." so that the heading does not stand alone. No else is
    // needed, as paragraphs() adds nothing for an empty list.
    if (r.warnings.empty()) flow.paragraph(QObject::tr("None."));
    paragraphs(flow, r.warnings);
    if (!r.notes.empty()) {
        flow.subheading(QObject::tr("Notes"));
        paragraphs(flow, r.notes);
    }
    flow.subheading(QObject::tr("Whole plan by ensemble interval"));
    // Heights are given in dots: at 300 dpi a millimetre is 300 / 25.4 = 11.81 dots, so 70 mm is
    // about 827. The lambda holds `r` by reference and must not outlive this call.
    flow.picture(70 * dots_per_mm, [&](QPainter& p, const QRectF& area) {
        draw_plan_tradeoff(p, area, r.tradeoff, paper_palette());
    });
    flow.heading(QObject::tr("Deployment"));
    flow.rows(table(r.deployment));
    flow.heading(QObject::tr("Totals"));
    flow.rows(table(r.totals));
}

// A page or two per tab: its settings in effect, its predictions beside its water column,
// what it will do, its warnings and where its energy goes.
void lay_out_tab(PageFlow& flow, const ReportTab& tab, double dots_per_mm) {
    flow.page_break();
    flow.heading(qs(tab.label));
    flow.subheading(QObject::tr("Settings"));
    flow.rows(table(tab.settings), 2);
    flow.subheading(QObject::tr("Predictions and profile"));
    flow.rows_beside(table(tab.predictions), 0.45, 65 * dots_per_mm,
                     [&](QPainter& p, const QRectF& area) {
                         p.setRenderHint(QPainter::Antialiasing);
                         draw_profile(p, area, tab.profile, paper_palette());
                     });
    flow.subheading(QObject::tr("Summary"));
    paragraphs(flow, tab.summary);
    flow.subheading(QObject::tr("Warnings"));
    if (tab.warnings.empty()) flow.paragraph(QObject::tr("None."));
    paragraphs(flow, tab.warnings);
    if (!tab.energy.empty()) {
        flow.subheading(QObject::tr("Energy"));
        flow.rows(table(tab.energy), 2);
    }
}

// Runs once per pass, so what it adds may depend only on its arguments. Anything that changed
// between the two calls would make the counted total disagree with the pages painted.
void lay_out(PageFlow& flow, const Report& r, double dots_per_mm) {
    lay_out_brief(flow, r, dots_per_mm);
    for (const ReportTab& tab : r.tabs) lay_out_tab(flow, tab, dots_per_mm);
    flow.page_break();
    flow.heading(QObject::tr("Command file"));
    for (const std::string& line : r.command_lines) flow.mono(qs(line));
}

}  // namespace

QPageSize report_page_size(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

std::string write_report_pdf(const Report& report, const QString& path, const QLocale& locale) {
    CheckedSave file(path);
    if (!file.open()) {
        // Passing both texts to one arg() call fills the places together, so a "%2" inside the
        // path is not taken for a place to fill.
        return QObject::tr("Cannot write the report to %1: %2").arg(path, file.why()).toStdString();
    }
    {
        // The enclosing block ends the writer's life before commit(), so nothing can still write
        // to the device when the file is committed.
        QPdfWriter writer(file.device());
        // Set before anything is measured: the page rectangle and dots_per_mm below are both
        // derived from it.
        writer.setResolution(300);
        writer.setPageSize(report_page_size(locale));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(qs(report.title));
        writer.setCreator("Kelpra");
        const double dots_per_mm = writer.resolution() / 25.4;
        // Painting starts at the corner of the area within the margins.
        const QRectF page(QPointF(0, 0),
                          writer.pageLayout().paintRectPixels(writer.resolution()).size());

        // Measuring pass: with no painter and a total of 0, only pages() is of interest
        // afterwards.
        PageFlow measure(&writer, nullptr, page, 0);
        lay_out(measure, report, dots_per_mm);

        QPainter painter;
        if (!painter.begin(&writer)) {
            // Gives up the save, so this early return leaves without a commit.
            file.cancel();
            return QObject::tr("Cannot write the report to %1: the PDF could not be started")
                .arg(path)
                .toStdString();
        }
        PageFlow flow(&writer, &painter, page, measure.pages());
        lay_out(flow, report, dots_per_mm);
        // Has to come before painter.end(), while the painter is still active; end() then
        // completes the PDF document.
        flow.finish();
        painter.end();
    }
    if (!file.commit()) {
        return QObject::tr("Cannot write the report to %1: %2. Nothing was written there.")
            .arg(path, file.why())
            .toStdString();
    }
    return {};
}
