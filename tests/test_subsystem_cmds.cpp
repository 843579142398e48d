/*
 * Drives a subsystem tab through its widgets and compares the command text that comes out,
 * character for character. A TabSettings says what the widgets should hold, Tab puts that into a
 * one-tab panel, and commands() and lines() read the result from the plan model's evaluation, not
 * from the widgets. OneTab on its own leaves the widgets as a new code "2" tab has them, so the
 * tab's own defaults are tested apart from those of TabSettings. Where the full list is compared,
 * an added, dropped or moved command fails just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <array>
#include <string>
#include <vector>

#include "PlanModel.h"
#include "predictor_vm.h"
#include "subsystem_vm.h"

using namespace kelpra;

namespace {

// Every widget the command list reads, with the values of a code "2" tab in its default
// set-up: water profile on with the form's values, bottom track and burst off, range
// tracking "Disable", all data output boxes ticked.
struct TabSettings {
    bool cwpon = true;
    // This is the position in the list, not the number sent: positions 0, 1 and 2 are expected as
    // 1, 0 and 4 in CWPBB.
    int cwpbb_index = 0;  // 0 "Broadband", 1 "Narrowband", 2 "Pulse-Coherent"
    double lag = 0.5, blank = 0.5, bin_size = 1.0;
    int bins = 30, pings = 1;
    double time_between_pings = 0.1;
    int range_tracking = 0;  // 0 "Disable", 1 "Bin", 2 "Pressure"
    double range_fraction = 0.5;
    int min_bin = 0, max_bin = 0;
    bool cbton = false;
    // Again a list position: 0 is expected as 7 in CBTBB and 1 as 0.
    int cbtbb_index = 0;  // 0 "Broadband", 1 "Narrowband"
    double time_after_bt = 0.01;
    bool burst = false;
    // In seconds; CBI writes it as hours, minutes, seconds and hundredths, so 3600 reads
    // 01:00:00.00.
    double burst_interval = 3600.0;
    int ensembles = 1024, interleave = 0, burst_id = 0;
    // Tab reads one digit per box with at(), so a string shorter than the number of boxes throws
    // instead of leaving boxes unset.
    std::string ced = "111111111111111";  // one digit per data output box
};

// A one-tab plan of code "2" in a panel of its own.
class OneTab {
public:
    OneTab() : panel(new PredictorVM(&window, new PlanModel(fresh_plan(), &window))) {
        // The code is looked up by the item's data, so the order and wording of the list do not
        // matter. It has to be selected before add_subsystem(), which takes no argument.
        panel->subsystemComboBox->setCurrentIndex(panel->subsystemComboBox->findData("2"));
        panel->add_subsystem();
    }

    SubsystemVM& vm() const { return *panel->tabs().front(); }
    // The tab's commands as the document's evaluation holds them.
    const std::vector<AdcpCmd>& commands() const {
        // at(0) throws if the evaluation holds no tab, so a panel that failed to add one shows up
        // as an exception.
        return panel->model()->evaluation().tabs.at(0).commands;
    }
    // The tab's lines as the panel writes them for tab position `index`.
    std::string lines(int index = 0) const {
        // The index changes only the number written in brackets; the commands still come from the
        // plan's one tab.
        std::string out;
        for (const AdcpCmd& cmd : commands()) out += cmd.to_str(index) + "\n";
        return out;
    }

private:
    // Must stay declared before the panel: members are built in this order, and the constructor
    // hands the window's address to the panel and the model as their parent.
    QMainWindow window;
    PredictorVM* panel;  // owned by the window
};

// The one tab with its widgets set to `s`, one after another as a user would.
class Tab : public OneTab {
public:
    explicit Tab(const TabSettings& s) {
        SubsystemVM& t = vm();
        t.cwponCheckBox->setChecked(s.cwpon);
        t.cwpbbComboBox->setCurrentIndex(s.cwpbb_index);
        t.cwpbbDoubleSpinBox->setValue(s.lag);
        t.cwpblDoubleSpinBox->setValue(s.blank);
        t.cwpbsDoubleSpinBox->setValue(s.bin_size);
        // Set ahead of the range-tracking bins, because those follow a change of the number of
        // bins and a value typed earlier could be moved.
        t.cwpbnSpinBox->setValue(s.bins);
        t.cwppSpinBox->setValue(s.pings);
        t.cwptbpDoubleSpinBox->setValue(s.time_between_pings);
        t.rangeTrackingComboBox->setCurrentIndex(s.range_tracking);
        t.cwprtRangeFractionSpinBox->setValue(s.range_fraction);
        t.cwprtMinBinSpinBox->setValue(s.min_bin);
        t.cwprtMaxBinSpinBox->setValue(s.max_bin);
        t.cbtonCheckBox->setChecked(s.cbton);
        t.cbtbbComboBox->setCurrentIndex(s.cbtbb_index);
        t.cbttbpDoubleSpinBox->setValue(s.time_after_bt);
        t.cbiEnabledCheckBox->setChecked(s.burst);
        t.cbiBurstIntervalDoubleSpinBox->setValue(s.burst_interval);
        t.cbiNumEnsSpinBox->setValue(s.ensembles);
        t.cbiInterleaveSpinBox->setValue(s.interleave);
        const auto boxes = t.ced_boxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(s.ced.at(i) == '1');
        // Typed last: the other settings' changes renumber the burst IDs.
        t.cbiBurstIdSpinBox->setValue(s.burst_id);
    }
};

// Fifteen ones for the ticked boxes, then seventeen zeros that fill the value up to 32 digits.
const std::string kCed = "CED[0] 11111111111111100000000000000000\n";

}  // namespace

// Each case changes a few settings from the defaults and spells out the whole list expected. CBTBB
// and CBTTBP appear only with bottom track on, CBI only with burst on, and CED closes the list in
// every case.
TEST(SubsystemCmds, LinesForEachSetting) {
    struct Case {
        const char* what;
        TabSettings settings;
        std::string lines;
    };
    // Starts from fresh default settings on each call, so a case names only what it changes and
    // nothing leaks into the next.
    auto with = [](auto change) {
        TabSettings s;
        change(s);
        return s;
    };
    // The profile text is cut around CWPBB, so that cases can vary the pulse type and lag while
    // sharing the lines before and after it.
    const std::string wp_head = "CWPON[0] 1\n";
    const std::string wp_rest =
        "CWPBL[0] 0.5\nCWPBS[0] 1.0\nCWPBN[0] 30\nCWPP[0] 1\nCWPTBP[0] 0.1\n";
    const std::string wp_default = wp_head + "CWPBB[0] 1, 0.5\n" + wp_rest + "CWPRT[0] 0\n";
    const Case cases[] = {
        {"default code 2 set-up: the ten-line example", TabSettings{},
         wp_default + "CBTON[0] 0\n" + kCed},
        {"water profile off drops every profile command, range tracking included",
         with([](TabSettings& s) {
             // Range tracking is switched on here to show that its CWPRT line disappears together
             // with the profile.
             s.cwpon = false;
             s.range_tracking = 1;
         }),
         "CWPON[0] 0\nCBTON[0] 0\n" + kCed},
        {"narrowband profile", with([](TabSettings& s) { s.cwpbb_index = 1; }),
         wp_head + "CWPBB[0] 0, 0.5\n" + wp_rest + "CWPRT[0] 0\nCBTON[0] 0\n" + kCed},
        {"pulse-coherent profile, three-place lag, whole bin size", with([](TabSettings& s) {
             s.cwpbb_index = 2;
             // 0.125 would lose its last digit at two places, so this case shows that the lag is
             // carried with three.
             s.lag = 0.125;
             s.bin_size = 2;
         }),
         wp_head + "CWPBB[0] 4, 0.125\n" +
             "CWPBL[0] 0.5\nCWPBS[0] 2.0\nCWPBN[0] 30\nCWPP[0] 1\nCWPTBP[0] 0.1\n" +
             "CWPRT[0] 0\nCBTON[0] 0\n" + kCed},
        {"range tracking by bins", with([](TabSettings& s) {
             s.range_tracking = 1;
             s.max_bin = 29;
         }),
         wp_head + "CWPBB[0] 1, 0.5\n" + wp_rest + "CWPRT[0] 1, 0, 29\nCBTON[0] 0\n" + kCed},
        {"range tracking by pressure", with([](TabSettings& s) { s.range_tracking = 2; }),
         wp_head + "CWPBB[0] 1, 0.5\n" + wp_rest + "CWPRT[0] 2, 0.5\nCBTON[0] 0\n" + kCed},
        {"broadband bottom track is sent as the auto-switching mode 7",
         with([](TabSettings& s) { s.cbton = true; }),
         wp_default + "CBTON[0] 1\nCBTBB[0] 7\nCBTTBP[0] 0.01\n" + kCed},
        {"narrowband bottom track", with([](TabSettings& s) {
             s.cbton = true;
             s.cbtbb_index = 1;
             s.time_after_bt = 2;
         }),
         wp_default + "CBTON[0] 1\nCBTBB[0] 0\nCBTTBP[0] 2.0\n" + kCed},
        {"burst interval of the form, blank before the comma after the count",
         with([](TabSettings& s) {
             s.burst = true;
             s.burst_id = 1;
         }),
         wp_default + "CBTON[0] 0\nCBI[0] 01:00:00.00, 1024 , 0, 1\n" + kCed},
        {"burst interval with hundredths", with([](TabSettings& s) {
             s.burst = true;
             // 90.5 s is 1 minute and 30.5 seconds, hence 00:01:30.50.
             s.burst_interval = 90.5;
             s.ensembles = 128;
             s.interleave = 2;
             s.burst_id = 3;
         }),
         wp_default + "CBTON[0] 0\nCBI[0] 00:01:30.50, 128 , 2, 3\n" + kCed},
        {"a whole day of burst interval", with([](TabSettings& s) {
             s.burst = true;
             // 86400 s is exactly 24 hours, which must be written as 24:00:00.00 and not wrap
             // round to 00:00:00.00.
             s.burst_interval = 86400;
         }),
         wp_default + "CBTON[0] 0\nCBI[0] 24:00:00.00, 1024 , 0, 0\n" + kCed},
        {"all data output boxes cleared",
         with([](TabSettings& s) { s.ced = std::string(15, '0'); }),
         wp_default + "CBTON[0] 0\nCED[0] " + std::string(32, '0') + "\n"},
    };
    for (const auto& c : cases) {
        const Tab tab(c.settings);
        EXPECT_EQ(tab.lines(), c.lines) << c.what;
    }
}

TEST(SubsystemCmds, EachDataOutputBoxHasItsOwnDigit) {
    for (int flag = 0; flag < 15; ++flag) {
        TabSettings s;
        s.ced = std::string(15, '0');
        s.ced[flag] = '1';
        const Tab tab(s);
        // Flag 0 gives a one and 31 zeros; flag 14 gives 14 zeros, a one and 17 zeros. Both make
        // 32 digits, and back() works because CED is the last command.
        const std::string expected = std::string(flag, '0') + "1" + std::string(31 - flag, '0');
        EXPECT_EQ(tab.commands().back().value, expected) << "flag " << flag + 1;
    }
}

TEST(SubsystemCmds, DisabledOutputBoxesStillCount) {
    TabSettings s;
    s.ced = "000000000001111";
    Tab tab(s);
    // Disabling a box leaves its tick alone, and the digits must come from the tick: boxes 12 to
    // 15 stay ticked and still give four ones after eleven zeros.
    for (QCheckBox* box : tab.vm().cvb_only_boxes()) box->setEnabled(false);
    EXPECT_EQ(tab.commands().back().value, "00000000000111100000000000000000");
}

TEST(SubsystemCmds, TabPositionIsWrittenInHexadecimal) {
    const Tab tab(TabSettings{});
    EXPECT_EQ(tab.lines(10).substr(0, 11), "CWPON[a] 1\n");  // the eleventh tab
    // Seven profile lines, CWPRT, CBTON and CED make ten; with burst off there is no CBI line.
    EXPECT_EQ(tab.commands().size(), 10u);
}

// No widget is touched after the tab is added, so this checks the values a new tab brings itself,
// which Tab would overwrite.
TEST(SubsystemCmds, FreshCode2TabGivesItsDefaultLines) {
    EXPECT_EQ(OneTab().lines(),
              "CWPON[0] 1\nCWPBB[0] 1, 0.5\nCWPBL[0] 0.5\nCWPBS[0] 1.0\nCWPBN[0] 30\nCWPP[0] 1\n"
              "CWPTBP[0] 0.1\nCWPRT[0] 0\nCBTON[0] 0\n" +
                  kCed);
}
