#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ADCP/Plan/PlanFile.h"
#include "reader_messages.h"
#include "temp_folder.h"

using namespace kelpra;

// Every damaged file is refused, or read with its changes listed, in the exact words of the
// table: the setting by its label, the tab by its caption, the parser's place as line and
// column, and never a key path or a parser's own message.
TEST(ReaderMessages, EachFileGetsItsSentence) {
    const TempFolder folder("kelpra_test_reader_messages");
    for (const ReaderMessage& m : reader_messages()) {
        SCOPED_TRACE(m.what);
        const auto file = folder.path() / m.name;
        std::ofstream(file, std::ios::binary) << m.text;
        const PlanReadResult read = open_plan_file(file.string());
        EXPECT_EQ(read.plan.has_value(), m.error.empty()) << read.error;
        EXPECT_EQ(read.error, m.error);
        EXPECT_EQ(read.notice, m.notice);
        for (const std::string& said : {read.error, read.notice}) {
            for (const char* jargon : {"tabs[", "panel.", "json.exception", "_"}) {
                EXPECT_EQ(said.find(jargon), std::string::npos) << said;
            }
        }
    }
}
