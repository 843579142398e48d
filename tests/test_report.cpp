/*
 * These tests write reports and page flows to PDF files in a temporary folder and read the files
 * back to check text, page count and paper size. The report tests share one builder of made-up
 * reports, whose size depends only on the number of tabs. Each then goes through write_report_pdf,
 * where an empty string means success and other text is the failure message. The last test leaves
 * reports out and drives PageFlow directly, first to count the pages and then to draw them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

#include "ADCP/Report/Report.h"
#include "PageFlow.h"
#include "ReportPdf.h"
#include "report_text.h"

using namespace kelpra;

namespace {

// A report of `tabs` tabs, each with the settings, texts and profile of a new tab, and a
// command file of the deployment lines and eleven lines per tab.
Report sample_report(int tabs) {
    Report r;
    r.title = "Kelpra deployment plan";
    r.date = "2026-12-15 06:30";
    r.plan_file = "mooring.kelpra";
    r.deployment = {{"Deployment Duration (Days)", "30"}, {"Ensemble Interval (s)", "600.0"}};
    r.verdict = {"Verdict: the batteries last 41 days of the 30 planned."};
    r.totals = {{"Total Power Usage", "185.22 watt*hr"}, {"Total Data Usage", "386.9 MB"}};
    // The second line carries one digit per tab, so one tab gives "CEPO 2" and sixteen tabs give
    // sixteen twos in a row.
    r.command_lines = {"CDEFAULT", "CEPO " + std::string(static_cast<std::size_t>(tabs), '2'),
                       "CEOUTPUT 1", "CEI 00:10:00.00"};
    for (int i = 0; i < tabs; ++i) {
        ReportTab t;
        t.label = "[" + std::to_string(i) + "] - 1200 kHz";
        for (const char* name :
             {"Water profile", "Blank (m)", "Bin size (m)", "Bins", "Lag length (m)", "Pulse type",
              "Pings", "Time between pings (s)", "Bottom track", "Burst", "Beams", "Beam angle"}) {
            t.settings.push_back({name, "1.0"});
        }
        t.predictions = {{"Power Usage", "185.22 watt*hr"}, {"Water Profile Range", "19.91 m"}};
        t.summary = {"-Output an ensemble every 10 minutes",
                     "-The first measurement will begin 1.5 m below the ADCP."};
        t.warnings = {
            "*If you are collecting data with a boat, you may want to adjust your "
            "settings to increase the maximum velocity to exceed 2.8 m/s."};
        // The 19.91 and 1.5 are the same numbers as in the range row and the summary line above,
        // so the tab's profile and its texts agree.
        t.profile = profile_geometry({0, true, 0.5, 1.0, 30, 1.5, 19.91, true, 45});
        t.energy = {{"Pinging", "170.0 watt*hr"}, {"Sleep", "15.22 watt*hr"}};
        r.tabs.push_back(t);
        // The index in brackets follows the command name, so the first tab's first line reads
        // "CWPON[0] 1" and no two tabs share a line.
        const std::string n = "[" + std::to_string(i) + "]";
        for (const char* cmd : {"CWPON", "CWPBB", "CWPBL", "CWPBS", "CWPBN", "CWPP", "CWPTBP",
                                "CWPRT", "CBTON", "CED"}) {
            r.command_lines.push_back(cmd + n + " 1");
        }
    }
    // With the four opening lines, ten per tab and these two, one tab gives 16 command lines and
    // sixteen tabs give 166.
    r.command_lines.push_back("CSAVE");
    r.command_lines.push_back("START");
    return r;
}

}  // namespace

// A report of one and of sixteen tabs: a first page, at least a page per tab and the command
// file; the text holds every tab's label, the verdict and every command line.
TEST(ReportPdf, OneAndSixteenTabs) {
    QTemporaryDir dir;
    for (int tabs : {1, 16}) {
        const Report r = sample_report(tabs);
        const QString path = dir.filePath(QString("plan%1.pdf").arg(tabs));
        ASSERT_EQ(write_report_pdf(r, path, QLocale(QLocale::German)), "") << tabs;
        const ReportText pdf = report_text(path);
        ASSERT_EQ(pdf.error, "") << tabs;
        // This is a lower bound, 3 pages for one tab and 18 for sixteen, because a tab or the
        // command file may run on to further pages.
        EXPECT_GE(pdf.pages, tabs + 2) << tabs;
        expect_report_text(pdf.text, r);
        EXPECT_EQ(pdf.page_size, "A4") << tabs;
    }
}

// Two of the cases share the English language and differ in country alone, so the paper has to
// come from the territory and not from the language. The cases write to the same path, each
// replacing the PDF of the one before.
TEST(ReportPdf, PaperFollowsTheLocale) {
    struct Case {
        QLocale locale;
        const char* size;
    };
    const Case cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "letter"},
                          {QLocale(QLocale::English, QLocale::UnitedKingdom), "A4"},
                          {QLocale(QLocale::French, QLocale::France), "A4"}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath("plan.pdf");
        ASSERT_EQ(write_report_pdf(sample_report(1), path, c.locale), "");
        EXPECT_EQ(report_text(path).page_size, c.size) << c.locale.name().toStdString();
    }
}

// Nothing is written where the report cannot go, and the message names the file and why.
TEST(ReportPdf, FailureSaysWhy) {
    QTemporaryDir dir;
    // A folder that already has the report's name keeps a file from being opened for writing
    // there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.pdf"));
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"a folder that does not exist", dir.filePath("no such folder/plan.pdf")},
        {"a folder in the file's place", dir.filePath("taken.pdf")},
    };
    for (const Case& c : cases) {
        const std::string error = write_report_pdf(sample_report(1), c.path);
        EXPECT_NE(error.find(c.path.toStdString() + ": "), std::string::npos)
            << c.what << ": " << error;
        // The message must be more than 40 characters longer than the path, so a path followed by
        // a bare word or by nothing fails. For a path of 30 characters it needs at least 71.
        EXPECT_GT(error.size(), c.path.size() + 40) << c.what << ": " << error;
        // isFile is false for a folder, so the second case passes with its folder still in place.
        EXPECT_FALSE(QFileInfo(c.path).isFile()) << c.what;
    }
    // The listing leaves folders out, so "taken.pdf" does not count, while a partial file left
    // beside it under another name would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no file left behind";
}

// Headings stay with what follows them: sections whose text grows a line at a time bring
// their headings to every height of a page. No page ends with a heading, each picture is on
// its heading's page, and a table's heading is on the page of its first row.
TEST(PageFlow, HeadingsKeepWithTheirContent) {
    QTemporaryDir dir;
    const QString path = dir.filePath("flow.pdf");
    {
        // The block ends before the file is read. Locals are destroyed in reverse order, so the
        // painter lets go of the writer before the writer itself goes.
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // The painter's origin is already inside the margins, so only the size is taken and the
        // rectangle starts at zero. A4 less 15 mm on each side is 180 by 267 mm, about 2126 by
        // 3153 dots at 300 dpi.
        const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(300).size());
        // Both passes run this same lambda; if their calls differed, the page count of the first
        // would not fit the second.
        const auto lay_out = [&](PageFlow& flow) {
            for (int n = 1; n <= 30; ++n) {
                for (int k = 1; k <= n; ++k)
                    flow.paragraph(QString("Line %1 of part %2").arg(k).arg(n));
                flow.subheading(QString("Heading %1").arg(n));
                // The height is 60 mm in dots, about 709. The callback holds its own copy of n, so
                // the label does not depend on the loop variable.
                flow.picture(60 * 300 / 25.4, [n](QPainter& p, const QRectF& r) {
                    p.drawText(r.center(), QString("Picture %1").arg(n));
                });
                flow.heading(QString("Table heading %1").arg(n));
                flow.table({"Name", "Value"}, {{QString("Row %1").arg(n), "1.0"}}, {});
            }
        };
        // This pass has no painter and runs for its page count alone, which the drawing pass takes
        // as its last argument.
        PageFlow measure(&writer, nullptr, page, 0);
        lay_out(measure);
        QPainter painter(&writer);
        PageFlow flow(&writer, &painter, page, measure.pages());
        lay_out(flow);
        flow.finish();
    }
    const std::vector<std::string> pages = report_pages(path);
    // With few pages there would be few page breaks, and the checks below would prove little.
    ASSERT_GE(pages.size(), 15u);
    const auto page_of = [&](const std::string& text) {
        // The word boundary keeps "Heading 1" from matching "Heading 10", and the case-sensitive
        // match keeps it from matching "Table heading 1". The result is the first page from 0, or
        // -1 when the text is on none.
        const QRegularExpression whole(QRegularExpression::escape(QString::fromStdString(text)) +
                                       "\\b");
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (whole.match(QString::fromStdString(pages[i])).hasMatch())
                return static_cast<int>(i);
        }
        return -1;
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string last = last_line_above_footer(pages[i]);
        EXPECT_FALSE(last.starts_with("Heading") || last.starts_with("Table heading"))
            << "page " << i + 1 << " ends with " << last;
    }
    for (int n = 1; n <= 30; ++n) {
        const std::string k = std::to_string(n);
        // Without this check a heading and a picture both lost from the PDF would compare equal as
        // -1 on the next line.
        EXPECT_NE(page_of("Heading " + k), -1) << n;
        EXPECT_EQ(page_of("Heading " + k), page_of("Picture " + k)) << n;
        EXPECT_EQ(page_of("Table heading " + k), page_of("Row " + k)) << n;
    }
}
