/*
 * Builds a new tab's starting record from its subsystem code and names tabs for texts, adding the
 * position only where captions collide.
 */
#include "ADCP/Plan/Plan.h"

#include <algorithm>

#include "ADCP/Subsystem.h"

namespace kelpra {

TabPlan default_tab_plan(const std::string& code) {
    TabPlan tab;
    tab.code = code;
    if (code == "A" || code == "B" || code == "C" || code == "D" || code == "E") {
        tab.beams = 1;
        tab.beam_angle_deg = 0;  // a vertical beam
    }
    if (code == "2" || code == "6" || code == "A") tab.beam_diameter_in = 2.0;
    return tab;
}

std::string tab_name(const Plan& plan, std::size_t i) {
    if (i >= plan.tabs.size()) return {};
    const std::string& code = plan.tabs[i].code;
    const std::string label = ss_tab_label(code);
    // The count includes the tab itself, so 1 means unique. Captions are compared, not codes,
    // because the reader sees only the caption.
    const auto same = std::count_if(plan.tabs.begin(), plan.tabs.end(), [&](const TabPlan& t) {
        return ss_tab_label(t.code) == label;
    });
    return same > 1 ? "tab " + std::to_string(i + 1) + ", " + label : label;
}

}  // namespace kelpra
