#include "ADCP/Subsystem.h"

#include <array>
#include <string_view>

namespace kelpra {

namespace {

struct SubsystemEntry {
    std::string_view code;
    double divisor;  // of BASE_FREQ
    std::string_view label;
};

constexpr std::array<SubsystemEntry, 11> kSubsystems{{
    {"2", 1, "1200 kHz"},
    {"3", 2, "600 kHz"},
    {"4", 4, "300 kHz"},
    {"6", 1, "1200 kHz, 45 degree offset"},
    {"7", 2, "600 kHz, 45 degree offset"},
    {"8", 4, "300 kHz, 45 degree offset"},
    {"A", 1, "1200 kHz vertical beam"},
    {"B", 2, "600 kHz vertical beam"},
    {"C", 4, "300 kHz vertical beam"},
    // The labels of D and E are the nominal names; the transducers run at a sixth and an
    // eighth of the base frequency.
    {"D", 6, "150 kHz vertical beam"},
    {"E", 8, "75 kHz vertical beam"},
}};

const SubsystemEntry* find_entry(const std::string& code) {
    for (const auto& e : kSubsystems) {
        if (e.code == code) return &e;
    }
    return nullptr;
}

}  // namespace

double ss_frequency(const std::string& code) {
    const auto* e = find_entry(code);
    return e ? BASE_FREQ / e->divisor : static_cast<double>(BASE_FREQ);
}

std::string ss_label(const std::string& code) {
    const auto* e = find_entry(code);
    return std::string(e ? e->label : kSubsystems[0].label);
}

std::string ss_tab_label(const std::string& code) { return "[" + code + "] - " + ss_label(code); }

}  // namespace kelpra
