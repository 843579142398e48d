/*
 * Feeds hand-written and generated command files to import_command_file and compares what comes
 * back: the plan, the notice of skipped lines, or the error. A line that cannot be used is passed
 * over and listed with its number and reason, while a missing CEPO line or an unknown code in it
 * refuses the whole file. The table test puts one line at a time into a fixed two-tab file and
 * applies the expected change to that file's default plan. Other tests write plans with
 * command_file_text and read them back, so the writer and the reader have to agree.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>

#include "ADCP/Evaluation/PanelEval.h"
#include "ADCP/Plan/CommandImport.h"
#include "random_plan.h"

using namespace kelpra;

namespace {

// A command file of two tabs (codes 2 and 3) with `line` as its line 3.
std::string file_with(const std::string& line) {
    return "CDEFAULT\nCEPO 23\n" + line + "\nCSAVE\nSTART";
}

// The plan of the file without the line: the defaults of the two codes.
Plan untouched() {
    // The order follows the digits of CEPO 23: tabs[0] has code 2 and tabs[1] has code 3. An index
    // in brackets picks the position, not the code.
    Plan plan;
    plan.tabs = {default_tab_plan("2"), default_tab_plan("3")};
    return plan;
}

}  // namespace

TEST(CommandImport, EachLineFormTakenOrSkipped) {
    struct Case {
        std::string line;
        std::string skipped;                  // the reason listed for line 3; empty when taken
        std::function<void(Plan&)> expected;  // the change to the untouched plan
    };
    // Used for skipped lines and also for taken lines that state the default, such as "CWPRT[0]
    // 0". For those the plan looks the same either way, and only the empty notice shows that the
    // line was taken.
    const auto none = [](Plan&) {};
    // The two refusal reasons differ: "not a value" covers text of the wrong form, such as a
    // missing value or a wrong digit count, and "outside the limits" a well-formed value the
    // setting does not allow. CWPBN 201 is outside the limits, but 2147483648, one more than a
    // 32-bit int holds, is not a value. The longest CEI taken is 27:46:39.99, which is 97200 +
    // 2760 + 39.99 = 99999.99 s; one hundredth more is refused. CWSS rounds a third decimal
    // (1500.125 becomes 1500.13), while CEI refuses one.
    const Case cases[] = {
        // Deployment-wide lines.
        {"CEOUTPUT 1", "", none},
        {"CEOUTPUT 100,3 ", "",
         [](Plan& p) {
             // The number before the comma sets the format and the one after it the transform, so
             // one line changes two panel fields.
             p.panel.data_format = "PD0";
             p.panel.coordinate_transform = "Ship";
         }},
        {"CEOUTPUT 100,1", "",
         [](Plan& p) {
             p.panel.data_format = "PD0";
             p.panel.coordinate_transform = "Instrument";
         }},
        {"CEOUTPUT 100,4 ", "outside the limits of its setting", none},
        {"CEOUTPUT 2", "not a value the command takes", none},
        {"CEI 00:00:01.50", "", [](Plan& p) { p.panel.cei_s = 1.5; }},
        {"CEI 00:01:30.5", "", [](Plan& p) { p.panel.cei_s = 90.5; }},
        {"CEI 27:46:39.99", "", [](Plan& p) { p.panel.cei_s = 99999.99; }},
        {"CEI 00:00:00.00", "", [](Plan& p) { p.panel.cei_s = 0.0; }},
        {"CEI 27:46:40.00", "outside the limits of its setting", none},
        {"CEI 00:60:00.00", "not a value the command takes", none},
        {"CEI 00:00:01.505", "not a value the command takes", none},
        {"CEI 1:00", "not a value the command takes", none},
        {"CEI -1:00:00.00", "not a value the command takes", none},
        {"CEI 00:00:030.00", "not a value the command takes",
         none},  // minutes and seconds take two digits
        {"CEI 00:000:30.00", "not a value the command takes", none},
        {"CEI 00:00:3.00", "not a value the command takes", none},
        {"CEI 00:1:30.00", "not a value the command takes", none},
        {"CBI[0] 00:00:030.00, 1024 , 0, 1", "not a value the command takes", none},
        {"CWS 0", "", [](Plan& p) { p.panel.salinity_ppt = 0; }},
        {"CWS 100", "outside the limits of its setting", none},
        {"CWS 3.5", "not a value the command takes", none},
        {"CWSS 1500.25", "", [](Plan& p) { p.panel.speed_of_sound_m_s = 1500.25; }},
        {"CWSS 1500.125", "", [](Plan& p) { p.panel.speed_of_sound_m_s = 1500.13; }},
        {"CWSS 0.5", "outside the limits of its setting", none},
        {"CWSS nan", "not a value the command takes", none},
        {"CWSS inf", "not a value the command takes", none},
        {"CERECORD 0", "", [](Plan& p) { p.panel.recording = false; }},
        {"CERECORD 2", "not a value the command takes", none},
        {"CDEFAULT 1", "not a value the command takes", none},
        {"CEPO 4", "second CEPO", none},
        // Tab lines, every value form.
        {"CWPON[1] 0", "", [](Plan& p) { p.tabs[1].cwpon = false; }},
        {"CWPBB[0] 0, 0.25", "",
         [](Plan& p) {
             p.tabs[0].cwpbb = 0;
             p.tabs[0].cwpbb_lag_m = 0.25;
         }},
        {"CWPBB[0] 4, 0.125", "",
         [](Plan& p) {
             p.tabs[0].cwpbb = 4;
             p.tabs[0].cwpbb_lag_m = 0.125;
         }},
        {"CWPBB[0] 2, 0.5", "outside the limits of its setting",
         none},  // a pulse type the list does not offer
        {"CWPBB[0] 0, 100", "outside the limits of its setting",
         none},  // and the pulse type is not taken alone
        {"CWPBB[0] 1", "not a value the command takes", none},
        {"CWPBL[1] 2.5", "", [](Plan& p) { p.tabs[1].cwpbl_m = 2.5; }},
        {"CWPBS[0] 0", "outside the limits of its setting", none},
        {"CWPBN[0] 200", "", [](Plan& p) { p.tabs[0].cwpbn = 200; }},
        {"CWPBN[0] 201", "outside the limits of its setting", none},
        {"CWPBN[0] 2147483648", "not a value the command takes", none},
        {"CWPP[0] 0", "", [](Plan& p) { p.tabs[0].cwpp = 0; }},
        {"CWPTBP[0] 0.25", "", [](Plan& p) { p.tabs[0].cwptbp_s = 0.25; }},
        {"CWPRT[0] 0", "", none},
        {"CWPRT[0] 1, 2, 29", "",
         [](Plan& p) {
             // The first number is the mode and decides how many values follow: none for 0, two
             // bins for 1, one fraction for 2.
             p.tabs[0].cwprt_mode = 1;
             p.tabs[0].cwprt_min_bin = 2;
             p.tabs[0].cwprt_max_bin = 29;
         }},
        {"CWPRT[0] 2, 0.75", "",
         [](Plan& p) {
             p.tabs[0].cwprt_mode = 2;
             p.tabs[0].cwprt_range_fraction = 0.75;
         }},
        {"CWPRT[0] 1, 2", "not a value the command takes", none},
        {"CWPRT[0] 1, 0, 100", "outside the limits of its setting",
         none},  // the mode is not taken alone
        {"CWPRT[0] 3", "outside the limits of its setting", none},
        {"CBTON[1] 1", "", [](Plan& p) { p.tabs[1].cbton = true; }},
        {"CBTBB[0] 0", "", [](Plan& p) { p.tabs[0].cbtbb = 0; }},
        {"CBTBB[0] 7", "", [](Plan& p) { p.tabs[0].cbtbb = 1; }},
        {"CBTBB[0] 1", "outside the limits of its setting", none},  // a mode Kelpra never sends
        {"CBTTBP[0] 2.0", "", [](Plan& p) { p.tabs[0].cbttbp_s = 2.0; }},
        {"CBI[1] 00:01:30.50, 128 , 2, 3", "",
         [](Plan& p) {
             p.tabs[0].cbi = p.tabs[1].cbi = true;  // one pinging mode for all tabs
             // 00:01:30.50 is 1 x 60 + 30.5 = 90.5 s.
             p.tabs[1].cbi_burst_interval_s = 90.5;
             p.tabs[1].cbi_num_ens = 128;
             p.tabs[1].cbi_interleave = 2;
             p.tabs[1].cbi_burst_id = 3;
         }},
        {"CBI[0] 24:00:00.01, 1024 , 0, 1", "outside the limits of its setting", none},
        {"CBI[0] 01:00:00.00, 1024 , 0, 256", "outside the limits of its setting", none},
        {"CBI[0] 01:00:00.00, 1024 , 0", "not a value the command takes", none},
        {"CED[1] 00000000000111100000000000000000", "",
         [](Plan& p) {
             // The digits map to the flags from left to right. The eleven leading zeros clear
             // flags 0 to 10, and the four ones after them match flags that are already on by
             // default, so those need no change here.
             for (std::size_t i = 0; i < 11; ++i) p.tabs[1].output_flags[i] = false;
         }},
        {"CED[0] 1111", "not a value the command takes", none},
        {"CED[0] 11111111111111111000000000000000", "outside the limits of its setting", none},
        // Indexes and names.
        {"CWPBL[2] 1.0", "no such subsystem", none},
        {"CWPBL[] 1.0", "no such subsystem", none},
        {"CWPBL[-1] 1.0", "no such subsystem", none},
        {"CWPBL[0x1] 1.0", "no such subsystem", none},
        {"CWPBL 1.0", "no such subsystem", none},
        {"CEI[0] 00:00:01.00", "unknown command", none},
        {"CXYZ 1", "unknown command", none},
        {"CWPBL[0]", "not a value the command takes", none},
        {"cwpbl[1] 3.0", "", [](Plan& p) { p.tabs[1].cwpbl_m = 3.0; }},
        {"  CWPBL[1]   3.5  \r", "", [](Plan& p) { p.tabs[1].cwpbl_m = 3.5; }},
    };
    for (const Case& c : cases) {
        const PlanReadResult read = import_command_file(file_with(c.line));
        // A skipped line must not cost the file its plan. The assertion also ends the test before
        // the empty plan would be dereferenced below.
        ASSERT_TRUE(read.plan) << c.line << ": " << read.error;
        Plan expected = untouched();
        c.expected(expected);
        // Comparing whole plans also catches a line that is reported as skipped but has already
        // changed one of its settings.
        EXPECT_EQ(*read.plan, expected) << c.line;
        EXPECT_EQ(read.notice, c.skipped.empty() ? "" : "Lines skipped: 3 (" + c.skipped + ").")
            << c.line;
    }
}

TEST(CommandImport, TabIndexesAreHexadecimal) {
    std::string text = "CEPO 23423423423\n";  // eleven tabs
    text += "CWPBN[a] 7\nCWPBN[A] 8\nCWPBN[9] 9\nCWPBN[10] 10\nCWPBN[b] 11\n";
    const PlanReadResult read = import_command_file(text);
    ASSERT_TRUE(read.plan) << read.error;
    EXPECT_EQ(read.plan->tabs.size(), 11u);
    EXPECT_EQ(read.plan->tabs[10].cwpbn, 8);  // later lines win
    EXPECT_EQ(read.plan->tabs[9].cwpbn, 9);
    EXPECT_EQ(read.notice, "Lines skipped: 5 (no such subsystem), 6 (no such subsystem).");
}

TEST(CommandImport, LowerCaseFilesImportAsTheirCapitals) {
    // Eleven tabs, so that tab indices run into the letters a and b.
    Plan plan;
    for (const char* code : {"2", "3", "4", "6", "7", "8", "A", "B", "C", "D", "E"}) {
        plan.tabs.push_back(default_tab_plan(code));
    }
    // Index 10 is written as the letter a, and tabs[6] has the letter code A, so both kinds of
    // letter carry a value that differs from the default.
    plan.tabs[10].cwpbn = 12;
    plan.tabs[6].cwpbl_m = 2.5;
    const std::string written = command_file_text(plan);
    // Checks the premise of the test: without a letter index in the written text, changing the
    // case would not exercise one.
    ASSERT_NE(written.find("CWPBN[a] 12"), std::string::npos) << written;
    std::string lower = written;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string mixed = written;
    // Lowers every second character, so that the case changes inside a word: CEPO at an even
    // position becomes cEpO.
    for (std::size_t i = 0; i < mixed.size(); i += 2) {
        mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
    }
    for (const std::string& text : {lower, mixed}) {
        const PlanReadResult read = import_command_file(text);
        ASSERT_TRUE(read.plan) << read.error;
        EXPECT_EQ(read.notice, "");
        EXPECT_EQ(*read.plan, plan);
        // Saved again, it is Kelpra's own text.
        EXPECT_EQ(command_file_text(*read.plan), written);
    }
    EXPECT_EQ(import_command_file("cepo 34b\ncwpbn[0] 30\ncwpbn[2] 7\n").plan->tabs[2].cwpbn, 7);
}

TEST(CommandImport, RefusedWithoutAKnownCepo) {
    struct Case {
        const char* what;
        // A std::string rather than a char pointer, because the binary case holds a zero byte that
        // would end a C string.
        std::string text;
        std::string error;
    };
    // The binary text is given its length, 8: four bytes and the four letters of CEPO. Its literal
    // is split because the C after \x01 would otherwise be read as another hexadecimal digit. The
    // \x01 before CEPO keeps that line from counting as a CEPO line.
    const Case cases[] = {
        {"empty file", "", "Not a command file: no CEPO line names the subsystems."},
        {"no CEPO", "CDEFAULT\nCEI 00:00:01.00\nCSAVE\nSTART", "no CEPO line"},
        {"CEPO with an index", "CEPO[0] 2\n", "no CEPO line"},
        {"unknown code", "CDEFAULT\nCEPO 2Z3\n",
         "CEPO on line 2 names an unknown subsystem code \"Z\"."},
        {"unknown lower-case code", "CEPO 2z\n", "unknown subsystem code \"z\""},
        {"a plan file", "{\"format\": \"kelpra-plan\"}", "no CEPO line"},
        {"binary",
         std::string("\0\xff\n\x01"
                     "CEPO",
                     8),
         "no CEPO line"},
    };
    for (const Case& c : cases) {
        const PlanReadResult read = import_command_file(c.text);
        EXPECT_FALSE(read.plan) << c.what;
        // Looks for a part of the message, so most rows give only the words that matter to them.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(CommandImport, SkippedLinesListedInOneMessage) {
    // The blank third line is counted but not reported, which is why the bad CEI line is number 4.
    std::string text = "CEPO \nCWPBL[0] 1.0\n\nCEI x\n";  // no tabs: "CEPO " as Kelpra writes it
    const PlanReadResult few = import_command_file(text);
    ASSERT_TRUE(few.plan) << few.error;
    EXPECT_TRUE(few.plan->tabs.empty());
    EXPECT_EQ(few.notice,
              "Lines skipped: 2 (no such subsystem), 4 (not a value the command takes).");

    for (int i = 0; i < 30; ++i) text += "JUNK\n";
    const PlanReadResult many = import_command_file(text);
    EXPECT_TRUE(many.notice.ends_with("), 22 (unknown command) and 12 more.")) << many.notice;
    EXPECT_EQ(many.notice.find('\n'), std::string::npos);
}

TEST(CommandImport, SavedCommandFilesComeBackByteForByte) {
    // The fixed seed starts the generator in the same state each run, so the plan number in a
    // failure message can be found again.
    std::mt19937 rng(1215);
    for (int i = 0; i < 300; ++i) {
        const std::string text = command_file_text(random_plan(rng));
        const PlanReadResult read = import_command_file(text);
        ASSERT_TRUE(read.plan) << "plan " << i << ": " << read.error;
        EXPECT_EQ(read.notice, "") << "plan " << i;
        // Compares texts and not plans, so a setting that the command file does not carry cannot
        // fail here.
        EXPECT_EQ(command_file_text(*read.plan), text) << "plan " << i;

        // The same file with Windows line ends and a final line break.
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const PlanReadResult windows = import_command_file(crlf + "\r\n");
        ASSERT_TRUE(windows.plan) << "plan " << i << ": " << windows.error;
        EXPECT_EQ(*windows.plan, *read.plan) << "plan " << i;
        // Neither the carriage returns nor the added line break may be reported as a skipped line.
        EXPECT_EQ(windows.notice, "") << "plan " << i;
    }
}
