/*
 * Runs poppler's pdfinfo and pdftotext as child processes and turns what they print into values
 * that tests can compare. The readers share one helper that returns an error and an output; the
 * output is empty whenever the error is not. report_text hands a failure to its caller in the
 * error field, while report_pages records it as a test failure itself and returns no pages.
 */
#include "report_text.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

using namespace kelpra;

namespace {

// Standard output of `program`, or why it could not run.
std::pair<std::string, QString> run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The wait is false both when the program cannot be started and when it still runs after 60 s,
    // so either comes back as an error text.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return {(program + " failed: " + p.errorString() + " " + p.readAllStandardError())
                    .toStdString(),
                {}};
    }
    return {{}, QString::fromUtf8(p.readAllStandardOutput())};
}

}  // namespace

ReportText report_text(const QString& pdf_path) {
    ReportText r;
    const auto [info_error, info] = run("pdfinfo", {pdf_path});
    if (!info_error.empty()) {
        r.error = info_error;
        return r;
    }
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    r.pages = pages.captured(1).toInt();
    // "Page size: 595 x 842 pts (A4)" gives "A4"; a size printed without a name in brackets leaves
    // the field empty.
    const auto size = QRegularExpression("Page size:.*\\((\\w+)\\)").match(info);
    r.page_size = size.captured(1).toStdString();

    const auto [text_error, text] = run("pdftotext", {pdf_path, "-"});
    r.error = text_error;
    // One blank between words, whatever spacing the text extraction guessed.
    QStringList lines = text.split('\n');
    for (QString& line : lines) line = line.simplified();
    r.text = lines.join('\n').toStdString();
    return r;
}

void expect_report_text(const std::string& text, const Report& report) {
    const auto contains = [&](const std::string& s) {
        return text.find(QString::fromStdString(s).simplified().toStdString()) != std::string::npos;
    };
    for (const ReportTab& t : report.tabs) EXPECT_TRUE(contains(t.label)) << t.label;
    for (const std::string& v : report.verdict) EXPECT_TRUE(contains(v)) << v;
    for (const std::string& line : {report.reserve, report.turns}) {
        if (!line.empty()) {
            EXPECT_TRUE(contains(line)) << line;
        }
    }
    for (const std::string& line : report.command_lines) {
        EXPECT_TRUE(contains("\n" + line + "\n")) << line;
    }
}

std::vector<std::string> report_pages(const QString& pdf_path, int first, int last) {
    QStringList args{"-layout", "-f", QString::number(first)};
    if (last > 0) args << "-l" << QString::number(last);
    const auto [error, text] = run("pdftotext", args << pdf_path << "-");
    EXPECT_EQ(error, "") << pdf_path.toStdString();
    std::vector<std::string> pages;
    // Two pages split into three pieces, the last one empty. After a failed run the empty text
    // splits into a single empty piece, which is dropped below as well.
    for (const QString& page : text.split('\f')) pages.push_back(page.toStdString());
    // pdftotext ends the last page with a form feed too.
    if (!pages.empty() && QString::fromStdString(pages.back()).trimmed().isEmpty()) {
        pages.pop_back();
    }
    return pages;
}

// Walks up from the bottom past blank lines and a footer such as "Page 3 of 7"; a page with
// nothing else gives an empty string.
std::string last_line_above_footer(const std::string& page) {
    static const QRegularExpression footer("^Page \\d+( of \\d+)?$");
    const QStringList lines = QString::fromStdString(page).split('\n');
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const QString text = line->simplified();
        if (text.isEmpty() || footer.match(text).hasMatch()) continue;
        return text.toStdString();
    }
    return {};
}
