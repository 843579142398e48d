/*
 * Drives the recommended-setups list of a subsystem tab as a user would: choose an entry, press
 * the load button, then compare widgets, command text and captured standard output with what the
 * setup should leave. One table of setups feeds the tests that walk the whole list, and small JSON
 * builders supply altered description files where the shipped one will not do. Widgets are first
 * set away from the expected result, so that a load that did nothing would fail. Since some
 * settings are shared between tabs or belong to the window, several tests open more than one tab
 * and look beyond the one that loads.
 */
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <map>

#include "ADCP/AdcpJson.h"
#include "ADCP/AppDir.h"
#include "test_tabs_fixture.h"

using namespace kelpra;

namespace {

struct SetupRow {
    const char* text;  // entry of the recommended-setups list
    const char* key;   // member under "Setups"
    const char* name;  // the line a load writes
    // True when the setup also carries the ping switches, burst figures and range tracking; a
    // basic setup has just the seven members of basic_members().
    bool full;
    int recording;  // -1 untouched, 0 off, 1 on
};

const SetupRow kSetups[] = {
    {"Default", "Default", "Default", false, -1},
    {"Seafloor Mount", "Seafloor", "Seafloor Mount", true, 1},
    {"Moving Boat", "MovingBoat", "Moving Boat", true, 0},
    {"General Purpose [WM1]", "WM1", "WM1", false, -1},
    {"Shallow Slow-Moving [WM5]", "WM5", "WM5", false, -1},
    {"Shallow [WM8]", "WM8", "WM8", false, -1},
    {"Waves", "Waves", "Waves", true, 1},
    {"DVL", "DVL", "DVL", true, 0},
};

// Presses "LOAD" with `setup` chosen and returns what went to standard output.
std::string load(SubsystemVM* tab, const char* setup) {
    tab->recommendCfgComboBox->setCurrentText(setup);
    // In a list that cannot be edited, setCurrentText() ignores a text with no matching entry, so
    // without this check a renamed entry would load the previous choice unnoticed.
    EXPECT_EQ(tab->recommendCfgComboBox->currentText(), setup);
    testing::internal::CaptureStdout();
    // click() runs directly connected slots before it returns, so what they print still falls
    // inside the capture.
    tab->presetButton->click();
    return testing::internal::GetCapturedStdout();
}

// A JSON object from member names and JSON value texts.
std::string object(const std::map<std::string, std::string>& members) {
    std::string out = "{";
    for (const auto& [name, value] : members) {
        // A size above 1 means a member already follows the brace, so a comma is due: A=1 and B=2
        // give {"A": 1, "B": 2}. Values go in as raw JSON text, so a string value must bring its
        // own quotes.
        out += (out.size() > 1 ? ", \"" : "\"") + name + "\": " + value;
    }
    return out + "}";
}

std::map<std::string, std::string> basic_members() {
    return {{"CWPBL", "0.75"}, {"CWPBS", "2.0"},  {"CWPBN", "60"},  {"CWPBB_Lag", "0.25"},
            {"CWPP", "5"},     {"CWPTBP", "0.2"}, {"CBTTBP", "0.5"}};
}

std::map<std::string, std::string> full_members() {
    auto m = basic_members();
    // insert() would keep an existing entry, but none of these names is in the basic set.
    // CBI_BusrtInterval must keep this spelling, which is also the one looked up in the shipped
    // file.
    m.insert({{"CWPON", "true"},
              {"CBTON", "true"},
              {"CBI_Enabled", "true"},
              {"CBI_BusrtInterval", "1800.0"},
              {"CBI_NumEns", "512"},
              {"CWPRT_Mode", "1"},
              {"CWPRT_MinBin", "2"},
              {"CWPRT_MaxBin", "0"},
              {"CWPRT_Pressure", "0.9"}});
    return m;
}

// A descriptions file with one setup `key` for the 1200 kHz and 600 kHz subsystems.
std::string setups_file(const std::string& key, const std::map<std::string, std::string>& m) {
    // Both frequencies get the same members, so a damaged member is damaged for whichever tab
    // loads it.
    return "{\"Setups\": {\"" + key + "\": {\"1200\": " + object(m) + ", \"600\": " + object(m) +
           "}}}";
}

}  // namespace

TEST_F(Tabs, EveryShippedSetupLoadsForEachFrequency) {
    const auto json =
        kelpra::descriptions::_get_json(app_dir() / "cvi_core" / "ADCP" / "AdcpCommands.json");
    // An assertion that stops the test, because json is dereferenced for each expected value
    // below.
    ASSERT_TRUE(json);
    const std::pair<const char*, const char*> frequencies[] = {
        {"2", "1200"}, {"3", "600"}, {"4", "300"}};
    for (const auto& [code, frequency] : frequencies) {
        for (const SetupRow& s : kSetups) {
            SCOPED_TRACE(std::string(code) + " " + s.text);
            while (p->tabSubsystem->count() > 0) p->tab_close_requested(0);
            // With the old tabs closed this one is tab 0. The second, of the same code, becomes
            // tab 1 and shows whether the pinging mode spreads.
            SubsystemVM* t = add(code);
            add(code);
            // Everything a load writes or keeps, away from what the load should leave.
            t->cwpbbComboBox->setCurrentText("Pulse-Coherent");
            t->cbtbbComboBox->setCurrentText("Narrowband");
            // The opposite of the diameter expected below: code 2 should end at 2 inch, so it
            // starts at 3 inch.
            t->beamDiaComboBox->setCurrentText(std::string(code) == "2" ? "3 inch" : "2 inch");
            t->rangeTrackingComboBox->setCurrentText("Pressure");
            t->cbiBurstIntervalDoubleSpinBox->setValue(1234.5);
            t->cbiNumEnsSpinBox->setValue(640);
            // A full setup starts from the opposite switch: recording 1 starts unchecked, 0 starts
            // checked. A basic one starts unchecked and must stay so.
            p->cerecordCheckBox->setChecked(s.full ? s.recording != 1 : false);
            const std::string out = load(t, s.text);
            // The search lines, then the setup's name and the frequency, and nothing more.
            const std::string trace = "\n" + std::string(s.name) + "\n" + frequency + "kHz\n";
            // Compares the end of the output, for example "\nWM1\n1200kHz\n". The size test comes
            // first because the subtraction is unsigned and would wrap on shorter output; being
            // strict, it also demands some text before the name.
            EXPECT_TRUE(out.size() > trace.size() &&
                        out.compare(out.size() - trace.size(), trace.size(), trace) == 0)
                << out;

            // The expected figure comes from the shipped file itself, so editing a setup there
            // needs no change here. A missing member is reported by name and the test goes on.
            const auto number = [&](const char* member) {
                const auto v = json->decimal({"Setups", s.key, frequency, member});
                EXPECT_TRUE(v) << member;
                return v.value;
            };
            EXPECT_DOUBLE_EQ(t->cwpblDoubleSpinBox->value(), number("CWPBL"));
            EXPECT_DOUBLE_EQ(t->cwpbsDoubleSpinBox->value(), number("CWPBS"));
            EXPECT_EQ(t->cwpbnSpinBox->value(), number("CWPBN"));
            EXPECT_DOUBLE_EQ(t->cwpbbDoubleSpinBox->value(), number("CWPBB_Lag"));
            EXPECT_EQ(t->cwppSpinBox->value(), number("CWPP"));
            EXPECT_DOUBLE_EQ(t->cwptbpDoubleSpinBox->value(), number("CWPTBP"));
            EXPECT_DOUBLE_EQ(t->cbttbpDoubleSpinBox->value(), number("CBTTBP"));
            // Both lists must end at their first entry after basic and full loads alike; no file
            // member is consulted for them.
            EXPECT_EQ(t->cwpbbComboBox->currentIndex(), 0);
            EXPECT_EQ(t->cbtbbComboBox->currentIndex(), 0);
            EXPECT_EQ(t->beamDiaComboBox->currentText(),
                      std::string(code) == "2" ? "2 inch" : "3 inch");
            if (s.full) {
                const auto boolean = [&](const char* member) {
                    return json->boolean({"Setups", s.key, frequency, member}).value;
                };
                EXPECT_EQ(t->cwponCheckBox->isChecked(), boolean("CWPON"));
                EXPECT_EQ(t->cbtonCheckBox->isChecked(), boolean("CBTON"));
                EXPECT_EQ(t->cbiEnabledCheckBox->isChecked(), boolean("CBI_Enabled"));
                EXPECT_EQ(tab(1)->cbiEnabledCheckBox->isChecked(), boolean("CBI_Enabled"))
                    << "the other tab follows the pinging mode";
                EXPECT_DOUBLE_EQ(t->cbiBurstIntervalDoubleSpinBox->value(),
                                 number("CBI_BusrtInterval"));
                EXPECT_EQ(t->cbiNumEnsSpinBox->value(), number("CBI_NumEns"));
                // The file's mode number is the position in the list; 1 is "Bin", as a later test
                // confirms.
                EXPECT_EQ(t->rangeTrackingComboBox->currentIndex(), number("CWPRT_Mode"));
                EXPECT_EQ(t->cwprtMinBinSpinBox->value(), number("CWPRT_MinBin"));
                EXPECT_EQ(t->cwprtMaxBinSpinBox->value(), number("CWPRT_MaxBin"));
                EXPECT_DOUBLE_EQ(t->cwprtRangeFractionSpinBox->value(), number("CWPRT_Pressure"));
                EXPECT_EQ(p->cerecordCheckBox->isChecked(), s.recording == 1);
            } else {
                // These three expectations are fixed, not read from the file: a basic load leaves
                // both switches on and bursting off.
                EXPECT_TRUE(t->cwponCheckBox->isChecked());
                EXPECT_TRUE(t->cbtonCheckBox->isChecked());
                EXPECT_FALSE(t->cbiEnabledCheckBox->isChecked());
                // A basic setup leaves range tracking, the burst figures and recording alone.
                EXPECT_EQ(t->rangeTrackingComboBox->currentText(), "Pressure");
                EXPECT_DOUBLE_EQ(t->cbiBurstIntervalDoubleSpinBox->value(), 1234.5);
                EXPECT_EQ(t->cbiNumEnsSpinBox->value(), 640);
                EXPECT_FALSE(p->cerecordCheckBox->isChecked());
            }
        }
    }
}

// For these subsystem codes a load still writes the setup's name, but no frequency line follows
// and no setting may move.
TEST_F(Tabs, SetupsLeaveCodesWithoutFrequencyKeyAlone) {
    for (const char* code : {"7", "C"}) {
        SubsystemVM* t = add(code);
        t->cwpbnSpinBox->setValue(44);
        for (const SetupRow& s : kSetups) {
            // Recording 1 starts unchecked and 0 starts checked, so a load that wrongly wrote the
            // switch would show.
            p->cerecordCheckBox->setChecked(s.recording != 1);
            t->recommendCfgComboBox->setCurrentText(s.text);
            // Taken after the entry is chosen, so the choice itself cannot count as a difference.
            const std::string before = settings_of(*t);
            const std::string out = load(t, s.text);
            EXPECT_EQ(settings_of(*t), before) << code << " " << s.text;
            EXPECT_EQ(p->cerecordCheckBox->isChecked(), s.recording != 1);
            EXPECT_EQ(out.find("kHz"), std::string::npos) << out;
            EXPECT_NE(out.rfind("\n" + std::string(s.name) + "\n"), std::string::npos) << out;
        }
    }
}

TEST_F(Tabs, DefaultSetupEndsBurstPingingInEveryTab) {
    add("2");
    SubsystemVM* t = add("3");
    add("4");
    t->cwponCheckBox->setChecked(false);
    t->beamDiaComboBox->setCurrentIndex(1);
    tab(0)->cbiEnabledCheckBox->setChecked(true);
    // Confirms that bursting has spread from tab 0 to the last tab; otherwise the check after the
    // load would prove nothing about the other tabs.
    ASSERT_TRUE(tab(2)->cbiEnabledCheckBox->isChecked());

    load(t, "Default");
    for (const SubsystemVM* each : p->tabs()) EXPECT_FALSE(each->cbiEnabledCheckBox->isChecked());
    EXPECT_TRUE(t->cwponCheckBox->isChecked());
    EXPECT_TRUE(t->cbtonCheckBox->isChecked());
    EXPECT_EQ(t->beamDiaComboBox->currentText(), "3 inch");
    // The bracketed number is the tab's position, and the loading tab is the second, hence 1.
    EXPECT_TRUE(command_lines().contains("CBTON[1] 1"));
}

TEST_F(Tabs, FullSetupsSetTheRecordingSwitch) {
    add("2");
    SubsystemVM* t = add("3");
    for (const SetupRow& s : kSetups) {
        if (!s.full) continue;
        // Starts from the opposite state, so the load has to flip the switch each time.
        p->cerecordCheckBox->setChecked(s.recording == 0);
        load(t, s.text);
        EXPECT_EQ(p->cerecordCheckBox->isChecked(), s.recording == 1) << s.text;
        const QString line = s.recording == 1 ? "-Recording to the internal SD card."
                                              : "-Data is NOT recorded internally.";
        // Recording belongs to the window, so the summary of the tab that did not load must change
        // too.
        for (const SubsystemVM* each : p->tabs()) {
            EXPECT_TRUE(each->pingingTextBrowser->toPlainText().contains(line)) << s.text;
        }
    }
}

TEST_F(Tabs, SetupValuesGoThroughTheWidgets) {
    auto basic = basic_members();
    basic["CWPBN"] = "300";
    basic["CWPBL"] = "0.125";    // two decimals in the box: to even
    auto full = full_members();  // "Bin" tracking with a maximum bin of 0
    // Held in a variable because the loads below must find this text. The 1200 entry is enough, as
    // the one tab has code 2.
    const WorkingFolder folder("{\"Setups\": {\"WM1\": {\"1200\": " + object(basic) +
                               "}, \"Waves\": {\"1200\": " + object(full) + "}}}");
    SubsystemVM* t = add("2");
    load(t, "General Purpose [WM1]");
    // The file says 300, but setValue() clamps to the box's maximum, 200.
    EXPECT_EQ(t->cwpbnSpinBox->value(), 200);
    EXPECT_DOUBLE_EQ(t->cwpblDoubleSpinBox->value(), 0.13);

    load(t, "Waves");
    EXPECT_EQ(t->rangeTrackingComboBox->currentText(), "Bin");
    // Order matters in a load: the mode has to be set before the maximum bin, or the mode's own
    // rule would overwrite the file's 0.
    EXPECT_EQ(t->cwprtMaxBinSpinBox->value(), 0) << "the file's maximum bin replaces the rule's";
    EXPECT_EQ(t->cwprtMinBinSpinBox->value(), 2);
    EXPECT_EQ(t->cbiNumEnsSpinBox->value(), 512);
    // Mode, minimum bin and maximum bin of tab 0, from the members 1, 2 and 0.
    EXPECT_TRUE(command_lines().contains("CWPRT[0] 1, 2, 0"));
}

// A setup is checked as a whole before anything is written: one bad member must leave the good
// ones unapplied as well.
TEST_F(Tabs, DamagedSetupChangesNothingAndSaysWhatIsMissing) {
    struct Case {
        const char* setup;
        std::string json;
        const char* named;
    };
    // The map is taken by value, so erasing a member alters a copy and each case starts from a
    // complete set.
    const auto without = [](std::map<std::string, std::string> m, const char* member) {
        m.erase(member);
        return m;
    };
    const auto with = [](std::map<std::string, std::string> m, const char* member,
                         const char* value) {
        m[member] = value;
        return m;
    };
    // The cases cover missing members, a fraction for a whole number, a string for a number, a
    // number for a boolean, and a mode of 3. The last three remove a whole level, and the reported
    // path then stops at that level. Paths say 600 because the loading tab has code 3.
    const Case cases[] = {
        {"Shallow Slow-Moving [WM5]", setups_file("WM5", without(basic_members(), "CWPBN")),
         "Setups/WM5/600/CWPBN"},
        {"Shallow Slow-Moving [WM5]", setups_file("WM5", with(basic_members(), "CWPP", "2.5")),
         "Setups/WM5/600/CWPP"},
        {"Shallow Slow-Moving [WM5]", setups_file("WM5", with(basic_members(), "CWPBL", "\"1\"")),
         "Setups/WM5/600/CWPBL"},
        {"DVL", setups_file("DVL", with(full_members(), "CBI_Enabled", "1")),
         "Setups/DVL/600/CBI_Enabled"},
        {"DVL", setups_file("DVL", without(full_members(), "CBI_BusrtInterval")),
         "Setups/DVL/600/CBI_BusrtInterval"},
        {"DVL", setups_file("DVL", with(full_members(), "CWPRT_Mode", "3")),
         "Setups/DVL/600/CWPRT_Mode"},
        {"DVL", setups_file("WM5", full_members()), "Setups/DVL"},
        {"DVL", "{\"Setups\": {\"DVL\": {\"1200\": " + object(full_members()) + "}}}",
         "Setups/DVL/600"},
        {"Default", "{\"CWPON\": {\"desc\": [\"x\"]}}", "Setups"},
    };
    add("2");
    SubsystemVM* t = add("3");
    // A basic load would switch bursting off in all tabs, so a partly applied setup would become
    // visible.
    tab(0)->cbiEnabledCheckBox->setChecked(true);
    for (const Case& c : cases) {
        const WorkingFolder folder(c.json);
        t->recommendCfgComboBox->setCurrentText(c.setup);
        const std::string before = settings_of(*t);
        const QString commands = p->commandFileTextBrowser->toPlainText();
        const std::string out = load(t, c.setup);
        EXPECT_EQ(settings_of(*t), before) << c.named;
        // The command text has lines for the other tab too, which settings_of(*t) does not look
        // at.
        EXPECT_EQ(p->commandFileTextBrowser->toPlainText(), commands) << c.named;
        const std::string named = std::string(c.named);
        // The space before and the newline after pin the whole path, so "Setups/DVL" is not
        // satisfied by "Setups/DVL/600".
        const auto at = out.find(" " + named + "\n");
        EXPECT_NE(at, std::string::npos) << out;
        // Start of the line naming the path. When no newline precedes it, rfind() gives npos and
        // adding 1 wraps to 0, the start of the output.
        const auto line_start = out.rfind('\n', at) + 1;
        EXPECT_NE(out.find("not loaded", line_start), std::string::npos) << out;
    }
}
