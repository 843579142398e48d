#pragma once

#include <string>
#include <vector>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Report/Report.h"

namespace kelpra {

// The parts of a printed plan that come from the plan itself, named as the window names them.

// The deployment-wide settings, one row per box or list of the panel.
std::vector<ReportRow> deployment_rows(const PanelPlan& panel);

// A tab's settings in effect, one row per box or list of the tab; the data outputs in one row.
// Water profile, bottom track, range tracking and burst mode show their inputs only when on.
std::vector<ReportRow> tab_setting_rows(const TabPlan& tab);

// The lines of a text, without their line breaks; none for an empty text.
std::vector<std::string> text_lines(const std::string& text);

}  // namespace kelpra
