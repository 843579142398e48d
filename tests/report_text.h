#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ADCP/Report/Report.h"

// What poppler's tools read from a PDF file.
struct ReportText {
    std::string error;      // why the file could not be read; empty when read
    int pages = 0;          // pdfinfo's page count
    std::string page_size;  // "A4" or "letter", as pdfinfo names the first page
    std::string text;       // pdftotext's text, words of a line joined by single blanks
};

ReportText report_text(const QString& pdf_path);

// The text of each page from `first` to `last` (1-based; 0: to the end) as pdftotext lays
// it out (-layout), one entry per page; empty when the file cannot be read.
std::vector<std::string> report_pages(const QString& pdf_path, int first = 1, int last = 0);

// The last line of a page's text with words, less the page number at its foot, trimmed.
std::string last_line_above_footer(const std::string& page);

// Expects each tab's label, the verdict lines and every command line in `text`.
void expect_report_text(const std::string& text, const kelpra::Report& report);
