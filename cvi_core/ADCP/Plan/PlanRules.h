#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ADCP/Plan/Plan.h"

namespace kelpra {

// The rules that keep a plan consistent. The edits of the window and of the page, the plan
// reader, the command-file import and the evaluation apply them from here.

// Salinity at or below which the panel calls the water fresh ("Fresh Water").
inline constexpr int kFreshWaterLabelMaxPpt = 5;
// Salinity at or below which a tab's summary says the instrument is set for fresh water.
inline constexpr int kFreshWaterSummaryMaxPpt = 0;

bool fresh_water_label(const PanelPlan& panel);
bool fresh_water_summary(const PanelPlan& panel);

// The panel with its speed of sound computed from the water when it says so (the latitude
// taken as 45 degrees while unknown).
PanelPlan with_sound_speed(PanelPlan panel);

// The card size the figures count with: a storage size of 0 stands for a 32 GB card.
int storage_gb_in_use(const PanelPlan& panel);

// Whether the four data outputs the instrument writes in its own format only (WP
// Engineering, BT Engineering, System Settings, Range Tracking) can be chosen: only while
// the data format is "CVB". Under PD0 their flags are kept as they are and still counted.
bool cvb_only_outputs_enabled(const PanelPlan& panel);

// Every tab pings in bursts or none: the first tab that pings otherwise than the first tab;
// 0 when all ping alike.
std::size_t first_tab_pinging_otherwise(const Plan& plan);
// Puts every tab on burst pinging (`on`) or standard pinging.
void set_burst(Plan& plan, bool on);

// Numbers the burst IDs of the tabs from 1 in tab order; a tab with an interleave of n lets
// the next n tabs share its ID.
void renumber_burst_ids(Plan& plan);

// The range-tracking mode of tab `i` becomes `mode`; tracking by bins with no last bin yet
// tracks up to the last bin of the profile (at most bin 99). Filling the last bin counts as a
// value change of the tab and renumbers the burst IDs.
void set_range_tracking_mode(Plan& plan, std::size_t i, int mode);

// Range tracking's bins after the number of bins of `tab` changed from `bins_before`: a
// maximum bin that ended the profile (at or past its last bin) ends it still, at the new last
// bin (bins count from 0; at most the box's 99); a minimum or maximum bin past the new last
// bin comes back to it. So a profile made shorter or longer never leaves range tracking on
// bins it does not have, and typing a number digit by digit ends where Fit Bins does.
void follow_last_bin(TabPlan& tab, int bins_before);

// True when range tracking by bins names a bin the profile does not have; the command file
// then says so in the tab's warnings.
bool range_tracking_past_last_bin(const TabPlan& tab);

// Adds a default tab for `code` at the end: every tab goes to standard pinging, then the
// burst IDs are renumbered.
void add_tab(Plan& plan, const std::string& code);
// Adds a copy of tab `i` at the end, burst ID included; the copy's setup choice is "Default".
void clone_tab(Plan& plan, std::size_t i);
// Removes tab `i`; the burst IDs stay as they are.
void close_tab(Plan& plan, std::size_t i);

// The rules every plan the window holds keeps after an edit: a storage size of 0 shows as 32,
// a speed of sound computed from the water holds the computed value.
void apply_plan_rules(Plan& plan);

// A new window's plan: the start state with the deployment start `start`.
Plan start_plan(const std::string& start);

}  // namespace kelpra
