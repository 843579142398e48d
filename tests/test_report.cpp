#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "ADCP/Report.h"
#include "ReportPdf.h"
#include "report_text.h"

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
        t.profile = profile_geometry({0, true, 0.5, 1.0, 30, 1.5, 19.91, true, 45});
        t.energy = {{"Pinging", "170.0 watt*hr"}, {"Sleep", "15.22 watt*hr"}};
        r.tabs.push_back(t);
        const std::string n = "[" + std::to_string(i) + "]";
        for (const char* cmd : {"CWPON", "CWPBB", "CWPBL", "CWPBS", "CWPBN", "CWPP", "CWPTBP",
                                "CWPRT", "CBTON", "CED"}) {
            r.command_lines.push_back(cmd + n + " 1");
        }
    }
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
        EXPECT_GE(pdf.pages, tabs + 2) << tabs;
        expect_report_text(pdf.text, r);
        EXPECT_EQ(pdf.page_size, "A4") << tabs;
    }
}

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
        EXPECT_GT(error.size(), c.path.size() + 40) << c.what << ": " << error;
        EXPECT_FALSE(QFileInfo(c.path).isFile()) << c.what;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no file left behind";
}
