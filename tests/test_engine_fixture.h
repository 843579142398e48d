#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ADCP/Predictor/PredictorFile.h"

// A complete predictor.json with plain values: every instrument power is 0, so a test
// switches on only the terms it looks at. Blocks differ only in FREQ.
inline std::string fixture_text() {
    std::string blocks;
    const std::pair<const char*, const char*> edges[] = {
        {"1200000", "800000"}, {"600000", "400000"}, {"300000", "240000"},
        {"150000", "168000"},  {"75000", "56000"},   {"38000", "20000"}};
    for (const auto& [key, freq] : edges) {
        blocks += std::string(",\n\"") + key + "\": {\"FREQ\": " + freq +
                  ", \"SAMPLING\": 0.25, \"CPE\": 4, \"BIN\": 2, \"RANGE\": 50, "
                  "\"ABSORPTION_SCALE\": 0.1, \"BEAM_ANGLE\": 20, \"DIAM\": 0.075, "
                  "\"XMIT_W\": 0, \"XMIT_V\": 0, \"UF\": 0}";
    }
    return R"({
"BeamAngle": 20, "BeamDiameter": 0.075, "Beta": 1, "BroadbandPower": true,
"CEOUTPUT": "PD0", "CyclesPerElement": 4, "NbFudge": 1, "SNR": 20, "Salinity": 35,
"SpeedOfSound": 1500, "SystemBootPower": 0, "SystemInitPower": 0, "SystemInitTime": 0,
"SystemSavePower": 0, "SystemSaveTime": 0, "SystemSleepPower": 0, "SystemWakeupTime": 0,
"Temperature": 5, "XdcrDepth": 0,
"DEFAULT": {
"BatteryCapacity": 440, "BatteryDerate": 0.85, "BatterySelfDischarge": 0.05, "Beams": 4,
"CBI": true, "CBI_BurstInterval": 3600, "CBI_NumEns": 10, "CBTBB": 1, "CBTON": true,
"CEI": 1, "CWPBB": 1, "CWPBB_LagLength": 0.5, "CWPBL": 0.5, "CWPBN": 30, "CWPBS": 1.0,
"CWPON": true, "CWPP": 1, "CWPTBP": 0.1, "DeploymentDuration": 1,
"IsE0000001": true, "IsE0000002": true, "IsE0000003": true, "IsE0000004": true,
"IsE0000005": true, "IsE0000006": true, "IsE0000007": true, "IsE0000008": true,
"IsE0000009": true, "IsE0000010": true, "IsE0000011": true, "IsE0000012": true,
"IsE0000013": true, "IsE0000014": true, "IsE0000015": true,
"NB_PROFILE_REF": 5, "SpeedOfSound": 1490, "SystemFrequency": 576000)" +
           blocks + "\n}\n}\n";
}

// Writes `text` as a file in a folder of its own for the running test and returns its path.
inline std::filesystem::path write_file(const std::string& text) {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(::testing::TempDir()) / "kelpra_engine" /
                     (std::string(info->test_suite_name()) + "." + info->name() + "." +
                      std::to_string(counter++));
    std::filesystem::create_directories(dir);
    const auto path = dir / "predictor.json";
    std::ofstream(path) << text;
    return path;
}

// The fixture file with every `from` text replaced by its `to` text.
inline std::filesystem::path write_fixture(
    const std::vector<std::pair<std::string, std::string>>& edits = {}) {
    std::string text = fixture_text();
    for (const auto& [from, to] : edits) {
        auto at = text.find(from);
        if (at == std::string::npos) ADD_FAILURE() << "fixture has no " << from;
        for (; at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return write_file(text);
}

// The message lines `call` gives the calculators' messages, each ended by a line break (as
// the window prints them), for checking them exactly. The calculators themselves must not
// write to standard output.
template <class Call>
std::string messages_of(Call&& call) {
    kelpra::PredictorMessages messages;
    ::testing::internal::CaptureStdout();
    call(&messages);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    std::string text;
    for (const std::string& line : messages.lines) text += line + "\n";
    return text;
}
