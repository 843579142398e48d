#pragma once

#include <QString>
#include <string>

#include "ADCP/Report.h"

// What poppler's tools read from a PDF file.
struct ReportText {
    std::string error;      // why the file could not be read; empty when read
    int pages = 0;          // pdfinfo's page count
    std::string page_size;  // "A4" or "letter", as pdfinfo names the first page
    std::string text;       // pdftotext's text, words of a line joined by single blanks
};

ReportText report_text(const QString& pdf_path);

// Expects each tab's label, the verdict lines and every command line in `text`.
void expect_report_text(const std::string& text, const Report& report);
