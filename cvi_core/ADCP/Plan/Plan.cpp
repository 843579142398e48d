#include "ADCP/Plan/Plan.h"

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
