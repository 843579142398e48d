#pragma once

#include <QLocale>
#include <QPageSize>
#include <QString>
#include <string>

#include "ADCP/Report/Report.h"

// Letter where the locale measures in US units, A4 everywhere else.
QPageSize report_page_size(const QLocale& locale);

// Writes `report` as a PDF file at `path`: the first page with the title, the deployment's
// facts and dates, the verdict (in the warning or caution colour where it says so), a table
// of the subsystems with their totals (going on to the second page for many tabs), every
// tab's warnings and the notes; then the whole plan by ensemble interval, the deployment
// settings and totals; then each tab from a new page (settings in effect, predictions beside
// the profile diagram, summary, warnings, energy), then the command file in a monospace
// font. Page numbers at the foot of every page. The file is replaced only once
// the whole report is written. Returns an empty text, or one line saying why nothing was
// written.
std::string write_report_pdf(const kelpra::Report& report, const QString& path,
                             const QLocale& locale = QLocale::system());
