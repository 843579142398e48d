/*
 * Tests the search for AdcpCommands.json, the typed lookups in its contents and the shipped file
 * itself. The search tests lay files out in a temporary folder tree, run get_json on it and
 * compare every message it writes, in order, with a list built from the same table row. The lookup
 * tests parse short texts and tell a missing entry from one of the wrong type. The last test reads
 * the shipped file and holds its descriptions and setup values against tables of types and ranges.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ADCP/AdcpJson.h"
#include "ADCP/AppDir.h"

using namespace kelpra;

namespace fs = std::filesystem;

namespace {

// Creates the folders above the file first, since an output stream does not create them and would
// fail without a word.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// An application folder and a working folder three levels deep, so that every one of
// the six candidate places lies inside the temporary folder.
struct SearchFolders {
    // Stays the first member: the paths below are initialised from it in this order, and the
    // folder is removed with its contents when the struct goes.
    QTemporaryDir tmp;
    fs::path root = tmp.path().toStdString();
    fs::path ui_dir = root / "app" / "Kelpra_view";
    fs::path cwd = root / "work" / "a" / "b" / "c";

    SearchFolders() {
        fs::create_directories(ui_dir);
        fs::create_directories(cwd);
    }
    // The six candidates as the search reports them.
    std::vector<std::string> candidates() const {
        // These are compared with the messages as text, so the ".." parts stay unresolved and the
        // last name stays relative. The package folder stands twice because the search tries it
        // twice, and a file missing there gives two messages.
        return {cwd.string() + "/AdcpCommands.json",
                (ui_dir / "ADCP/AdcpCommands.json").string(),
                (ui_dir / "ADCP/AdcpCommands.json").string(),
                (ui_dir / "../cvi_core/ADCP/AdcpCommands.json").string(),
                cwd.string() + "/../../../ADCP/AdcpCommands.json",
                "cvi_core/ADCP/AdcpCommands.json"};
    }
};

const std::string kValid = R"({"CEI": {"desc": ["line one", "line two"]}})";

}  // namespace

TEST(GetJson, SearchOrderAndMessages) {
    enum Content { none, valid, malformed, null_doc };
    struct Case {
        const char* what;
        Content at[6];  // what lies at each candidate (the third repeats the second)
        int found;      // 0-based candidate that wins, -1 for none
    };
    const Case cases[] = {
        {"only the shipped file", {none, none, none, valid, none, none}, 3},
        {"working-folder copy wins", {valid, none, none, valid, none, none}, 0},
        {"malformed copy is skipped", {malformed, none, none, valid, none, none}, 3},
        {"null document is skipped silently", {null_doc, none, none, valid, none, none}, 3},
        {"package folder", {none, valid, valid, valid, none, none}, 1},
        {"three folders up", {none, none, none, none, valid, valid}, 4},
        {"relative to the working folder", {none, none, none, none, none, valid}, 5},
        {"absent everywhere", {none, none, none, none, none, none}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchFolders f;
        // The same six places as real paths to write to. Three levels up from work/a/b/c is work,
        // hence work/ADCP; the last lies below the working folder handed to get_json, not below
        // the test process's own.
        const fs::path places[6] = {f.cwd / "AdcpCommands.json",
                                    f.ui_dir / "ADCP/AdcpCommands.json",
                                    f.ui_dir / "ADCP/AdcpCommands.json",
                                    f.root / "app/cvi_core/ADCP/AdcpCommands.json",
                                    f.root / "work/ADCP/AdcpCommands.json",
                                    f.cwd / "cvi_core/ADCP/AdcpCommands.json"};
        for (int i = 0; i < 6; ++i) {
            if (c.at[i] == valid) write(places[i], kValid);
            if (c.at[i] == malformed) write(places[i], R"({"CEI": {"desc": ["x",]})");
            if (c.at[i] == null_doc) write(places[i], "null");
        }
        std::ostringstream out;
        const auto json = get_json(f.cwd, f.ui_dir, out);

        std::vector<std::string> expected = {"path to app: " + f.ui_dir.string()};
        const auto names = f.candidates();
        // Only the places before the winner leave an error line. With the shipped file at index 3
        // and nothing before it, that makes three errors between the "path to app" line and the
        // "found at" line, five lines in all; with no winner all six places are reported.
        const int tried = c.found < 0 ? 6 : c.found;
        for (int i = 0; i < tried; ++i) {
            // A null document is passed over without a message, so that row expects one line
            // fewer.
            if (c.at[i] == null_doc) continue;
            const std::string prefix = "Error opening AdcpCommands.JSON file at: " + names[i] + " ";
            expected.push_back(
                prefix + (c.at[i] == malformed ? "<parse error>" : "No such file or directory"));
        }
        if (c.found >= 0) expected.push_back("AdcpCommands.JSON found at: " + names[c.found]);

        auto got = lines_of(out.str());
        for (auto& line : got) {
            // The parser's wording is its own; only check that a reason follows the path.
            if (line.rfind("Error opening", 0) == 0 &&
                line.find("No such file") == std::string::npos) {
                // The search for ".json " is case-sensitive, so it skips the ".JSON " in the
                // message's own wording and stops at the end of the path. The 6 is the length of
                // ".json "; at least one character must follow it. The reason is then replaced by
                // the placeholder used in the expected list.
                EXPECT_GT(line.size(), line.find(".json ") + 6) << line;
                line = line.substr(0, line.find(".json ") + 6) + "<parse error>";
            }
        }
        EXPECT_EQ(got, expected);
        EXPECT_EQ(json.has_value(), c.found >= 0);
        if (json) {
            // Every valid file holds the same text, so this shows only that the winner was parsed;
            // which file won is told by the "found at" line above.
            EXPECT_EQ(json->tooltip("CEI", out), "line one\nline two");
        }
    }
}

TEST(GetJson, NoArgumentSearchFindsTheShippedFile) {
    // Without arguments the messages go to standard output, so it is captured to be checked.
    testing::internal::CaptureStdout();
    const auto json = get_json();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(json.has_value()) << out;
    EXPECT_EQ(out.rfind("path to app: " + (app_dir() / "Kelpra_view").string() + "\n", 0), 0u)
        << out;
    EXPECT_NE(out.find("AdcpCommands.JSON found at: "), std::string::npos);
}

TEST(AdcpJson, LookupsTellMissingFromWrongType) {
    std::string error;
    const auto json = AdcpJson::from_text(R"({
        "CEI": {"desc": ["text", 12, true]},
        "CWS": {"desc": "not a list"},
        "Setups": {"WM1": {"600": {"CWPBL": 0.5, "CWPBN": 30, "CWPON": true, "Frac": 1.5}}}
    })",
                                          error);
    ASSERT_TRUE(json.has_value()) << error;

    // Elements of a description that are not strings are turned into text, not refused.
    EXPECT_EQ(json->desc("CEI"), (std::vector<std::string>{"text", "12", "true"}));
    std::ostringstream out;
    EXPECT_FALSE(json->tooltip("CWS", out));  // wrong type
    EXPECT_FALSE(json->tooltip("CTD", out));  // missing
    EXPECT_EQ(lines_of(out.str()).size(), 2u) << "one message per unreadable entry";

    EXPECT_EQ(json->decimal({"Setups", "WM1", "600", "CWPBL"}).value, 0.5);
    EXPECT_EQ(json->decimal({"Setups", "WM1", "600", "CWPBN"}).value, 30.0);  // ints are numbers
    EXPECT_EQ(json->integer({"Setups", "WM1", "600", "CWPBN"}).value, 30);
    EXPECT_TRUE(json->boolean({"Setups", "WM1", "600", "CWPON"}).value);

    struct Case {
        const char* what;
        JsonStatus status;
        JsonStatus got;
    };
    // A path that goes on below a number counts as missing, since there is no such member, while a
    // value that exists with another type is wrong_type. A whole number is accepted as a decimal,
    // but 1.5 is not cut down to an integer.
    const Case cases[] = {
        {"missing setting", JsonStatus::missing,
         json->decimal({"Setups", "WM1", "600", "CWPBS"}).status},
        {"missing frequency", JsonStatus::missing,
         json->integer({"Setups", "WM1", "300", "CWPBN"}).status},
        {"path through a number", JsonStatus::missing,
         json->decimal({"Setups", "WM1", "600", "CWPBL", "x"}).status},
        {"fraction for a whole number", JsonStatus::wrong_type,
         json->integer({"Setups", "WM1", "600", "Frac"}).status},
        {"bool for a number", JsonStatus::wrong_type,
         json->decimal({"Setups", "WM1", "600", "CWPON"}).status},
        {"number for a bool", JsonStatus::wrong_type,
         json->boolean({"Setups", "WM1", "600", "CWPBN"}).status},
        {"object for a number", JsonStatus::wrong_type, json->decimal({"Setups", "WM1"}).status},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.status) << c.what;
}

TEST(AdcpJson, RejectsNonObjectAndNull) {
    std::string error;
    EXPECT_FALSE(AdcpJson::from_text("null", error));
    // Null is refused with an empty error, unlike the other texts here; the search test above
    // expects the same silence for a null file.
    EXPECT_EQ(error, "");
    EXPECT_FALSE(AdcpJson::from_text("[1, 2]", error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(AdcpJson::from_text("", error));
    EXPECT_NE(error, "");
    // A number too large for a double is refused like any damage, not thrown out.
    EXPECT_FALSE(AdcpJson::from_text("{\"CEI\": {\"desc\": [1e3081]}}", error));
    EXPECT_NE(error, "");
}

// The shipped file: every command the user interface describes, and every setup value a
// tab loads, present with the type and inside the range of the widget it sets.
TEST(ShippedAdcpCommands, DescriptionsAndSetupsAreComplete) {
    std::ostringstream out;
    // Reads the shipped file by its path, without the search, so a copy in the working folder
    // cannot be tested in its place.
    const auto json =
        kelpra::descriptions::_get_json(app_dir() / "cvi_core/ADCP/AdcpCommands.json", out);
    ASSERT_TRUE(json.has_value()) << out.str();

    for (const char* cmd : {"CEI",   "CWS",   "CWT",    "CTD",   "CEOUTPUT", "CWSS", "CERECORD",
                            "CWPON", "CWPBL", "CWPBS",  "CWPBN", "CWPBB",    "CWPP", "CWPTBP",
                            "CBTON", "CBTBB", "CBTTBP", "CWPRT", "CBI",      "CED"}) {
        const auto desc = json->desc(cmd);
        ASSERT_TRUE(desc.has_value()) << cmd;
        EXPECT_GE(desc->size(), 3u) << cmd;
        EXPECT_EQ((*desc)[0].rfind(cmd, 0), 0u) << cmd << ": starts with the command";
    }

    // Both bounds are allowed values; for type b they are not looked at. The member names are the
    // file's keys letter for letter, so one changed here alone would read as missing.
    struct Range {
        const char* member;
        char type;  // n number, i whole number, b bool
        double lo, hi;
    };
    const Range basic[] = {
        {"CWPBL", 'n', 0, 99.99},     {"CWPBS", 'n', 0.01, 200}, {"CWPBN", 'i', 1, 200},
        {"CWPBB_Lag", 'n', 0, 99.99}, {"CWPP", 'i', 0, 500},     {"CWPTBP", 'n', 0, 99.99},
        {"CBTTBP", 'n', 0, 99.99},
    };
    const Range full_only[] = {
        {"CWPON", 'b', 0, 1},
        {"CBTON", 'b', 0, 1},
        {"CBI_Enabled", 'b', 0, 1},
        {"CBI_BusrtInterval", 'n', 0, 86400},
        {"CBI_NumEns", 'i', 0, 5000},
        {"CWPRT_Mode", 'i', 0, 2},
        {"CWPRT_MinBin", 'i', 0, 99},
        {"CWPRT_MaxBin", 'i', 0, 99},
        {"CWPRT_Pressure", 'n', 0, 99.99},
    };
    // The ASSERT inside leaves only this lambda, so one unreadable value does not keep the others
    // from being checked.
    const auto check = [&](const char* setup, const char* freq, const Range& r) {
        SCOPED_TRACE(std::string(setup) + "/" + freq + "/" + r.member);
        const AdcpJson::Path path = {"Setups", setup, freq, r.member};
        if (r.type == 'b') {
            EXPECT_TRUE(json->boolean(path));
            return;
        }
        // A whole number is converted to double with its status kept, so both kinds share the
        // range check and a fraction where an integer belongs still fails.
        const auto v = r.type == 'i' ? JsonValue<double>{json->integer(path).status,
                                                         double(json->integer(path).value)}
                                     : json->decimal(path);
        ASSERT_TRUE(v);
        EXPECT_GE(v.value, r.lo);
        EXPECT_LE(v.value, r.hi);
    };
    for (const char* setup :
         {"Default", "WM1", "WM5", "WM8", "Seafloor", "Waves", "MovingBoat", "DVL"}) {
        // The last four setups must hold the members of both tables; the others are checked for
        // the basic ones only.
        const bool full =
            std::set<std::string>{"Seafloor", "Waves", "MovingBoat", "DVL"}.count(setup);
        for (const char* freq : {"1200", "600", "300"}) {
            for (const Range& r : basic) check(setup, freq, r);
            if (full) {
                for (const Range& r : full_only) check(setup, freq, r);
            }
        }
    }
    // Bins count from 0, so range tracking by bins ends below the number of bins.
    for (const char* setup : {"Seafloor", "Waves", "MovingBoat", "DVL"}) {
        for (const char* freq : {"1200", "600", "300"}) {
            // With 30 bins the last one is 29, so a CWPRT_MaxBin of 30 fails here although it lies
            // inside the range of 0 to 99 checked above.
            EXPECT_LT(json->integer({"Setups", setup, freq, "CWPRT_MaxBin"}).value,
                      json->integer({"Setups", setup, freq, "CWPBN"}).value)
                << setup << "/" << freq;
        }
    }
    // The purposes the setups are named for.
    for (const char* freq : {"1200", "600", "300"}) {
        // The range check asks only that a flag can be read as a bool; these ask that it is true.
        EXPECT_TRUE(json->boolean({"Setups", "Waves", freq, "CBI_Enabled"}).value) << freq;
        EXPECT_TRUE(json->boolean({"Setups", "MovingBoat", freq, "CBTON"}).value) << freq;
        EXPECT_TRUE(json->boolean({"Setups", "DVL", freq, "CBTON"}).value) << freq;
    }
}
