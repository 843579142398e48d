#include "ReportPdf.h"

#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

#include "PageFlow.h"
#include "ProfilePainter.h"

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::vector<std::pair<QString, QString>> table(const std::vector<ReportRow>& rows) {
    std::vector<std::pair<QString, QString>> out;
    out.reserve(rows.size());
    for (const ReportRow& r : rows) out.emplace_back(qs(r.name), qs(r.value));
    return out;
}

void text_lines(PageFlow& flow, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) flow.text(qs(line));
}

// Black on white for paper, whatever the window's theme.
QPalette paper_palette() {
    QPalette p;
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    return p;
}

void lay_out(PageFlow& flow, const Report& r, double dots_per_mm) {
    flow.title(qs(r.title));
    flow.rows({{QObject::tr("Date"), qs(r.date)}, {QObject::tr("Plan file"), qs(r.plan_file)}});
    flow.heading(QObject::tr("Deployment"));
    flow.rows(table(r.deployment));
    if (!r.verdict.empty()) {
        flow.heading(QObject::tr("Verdict"));
        text_lines(flow, r.verdict);
    }
    flow.heading(QObject::tr("Totals"));
    flow.rows(table(r.totals));

    for (const ReportTab& tab : r.tabs) {
        flow.page_break();
        flow.heading(qs(tab.label));
        flow.subheading(QObject::tr("Settings"));
        flow.rows(table(tab.settings));
        flow.subheading(QObject::tr("Predictions"));
        flow.rows(table(tab.predictions));
        flow.subheading(QObject::tr("Summary"));
        text_lines(flow, tab.summary);
        flow.subheading(QObject::tr("Warnings"));
        if (tab.warnings.empty()) flow.text(QObject::tr("None."));
        text_lines(flow, tab.warnings);
        flow.subheading(QObject::tr("Profile"));
        flow.picture(90 * dots_per_mm, [&](QPainter& p, const QRectF& area) {
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF left(area.topLeft(),
                              QSizeF(std::min(area.width(), 120 * dots_per_mm), area.height()));
            draw_profile(p, left, tab.profile, paper_palette());
        });
        if (!tab.energy.empty()) {
            flow.subheading(QObject::tr("Energy"));
            flow.rows(table(tab.energy));
        }
    }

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QObject::tr("Cannot write the report to %1: %2")
            .arg(path, file.errorString())
            .toStdString();
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageSize(report_page_size(locale));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(qs(report.title));
        writer.setCreator("Kelpra");
        const double dots_per_mm = writer.resolution() / 25.4;
        // Painting starts at the corner of the area within the margins.
        const QRectF page(QPointF(0, 0),
                          writer.pageLayout().paintRectPixels(writer.resolution()).size());

        PageFlow measure(&writer, nullptr, page, 0);
        lay_out(measure, report, dots_per_mm);

        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QObject::tr("Cannot write the report to %1: the PDF could not be started")
                .arg(path)
                .toStdString();
        }
        PageFlow flow(&writer, &painter, page, measure.pages());
        lay_out(flow, report, dots_per_mm);
        flow.finish();
        painter.end();
    }
    if (!file.commit()) {
        return QObject::tr("Cannot write the report to %1: %2")
            .arg(path, file.errorString())
            .toStdString();
    }
    return {};
}
