#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ADCP/Evaluation/PlanAnswers.h"
#include "ADCP/Evaluation/TabEval.h"
#include "ADCP/Evaluation/WaterColumn.h"
#include "ADCP/Plan/Plan.h"

namespace kelpra {

// What a form of the plan lets the user change and offers, and how the verdict looks: decided
// here once for the window, the page and the report.

// The verdict's look: the plan lasts with the reserve left, lasts with less, or falls short.
enum class VerdictTone { Good, Caution, Short };

// "good", "caution" or "short".
const char* verdict_tone_name(VerdictTone tone);

// The tone of a verdict: Short when the plan does not last, Caution when it lasts with less
// than the reserve left, Good otherwise.
VerdictTone verdict_tone(const PlanAnswers& answers);

// Whether the tab setting `key` of the catalogue takes effect in `tab` by the tab's own
// switches: the water profile's inputs while it is on, the bottom track's while it is on, the
// burst's while burst pinging is on, the range fraction while range tracking is by fraction
// and the bins while it is by bins. A key the switches do not govern always applies.
bool tab_setting_applies(const TabPlan& tab, std::string_view key);

// Whether the form lets the user change tab setting `key` of `tab`: it applies, and an output
// the instrument writes in its own format only can be chosen while the panel's data format
// is that format.
bool tab_setting_enabled(const PanelPlan& panel, const TabPlan& tab, std::string_view key);

// Whether the form lets the user change panel setting `key`: the coordinate transform only
// while the data format has one (not the instrument's own).
bool panel_setting_enabled(const PanelPlan& panel, std::string_view key);

// The keys of the tab's (or the panel's) settings the form shows disabled, in catalogue order.
std::vector<std::string> disabled_tab_settings(const PanelPlan& panel, const TabPlan& tab);
std::vector<std::string> disabled_panel_settings(const PanelPlan& panel);

// The number of bins Fit Bins offers for `tab`: the most whose last ends within the clean
// range, offered while bins lie beyond that range and the number differs from the tab's;
// absent when nothing is offered.
std::optional<int> fit_bins_offer(const PanelPlan& panel, const TabPlan& tab,
                                  const TabResults& results, const WaterColumn& water);

// Whether the offer of a longer ensemble interval `needed_cei_s`, made when a setup was
// loaded, still stands under `panel`: while the interval in effect is shorter.
bool interval_offer_stands(const PanelPlan& panel, double needed_cei_s);

// Why no command file can be saved for `plan` (without a subsystem the CEPO line names none
// and the instrument cannot use the file); empty when it can.
std::string command_file_refusal(const Plan& plan);

// The deployment start a new plan takes: the next full hour after the local time of day
// `hour` on `year`-`month`-`day`, as "2026-12-15T08:00" (midnight rolls into the next day,
// month and year).
std::string next_full_hour(int year, int month, int day, int hour);

// What a tab's form shows disabled and offers.
struct TabView {
    std::vector<std::string> disabled;  // keys of the tab settings shown disabled
    std::optional<int> fit_bins;        // bins Fit Bins sets; absent: no offer
    std::string fit_bins_tooltip;       // what Fit Bins does; empty without the offer

    bool operator==(const TabView&) const = default;
};

// What the panel shows disabled, the verdict's tone, whether a command file can be saved and
// whether the computed speed of sound lies outside its equation's range.
struct PanelView {
    std::vector<std::string> disabled;  // keys of the panel settings shown disabled
    VerdictTone tone = VerdictTone::Good;
    std::string command_file_refusal;       // empty when a command file can be saved
    bool sound_speed_extrapolated = false;  // computed, from inputs outside the fitted range

    bool operator==(const PanelView&) const = default;
};

TabView tab_view(const PanelPlan& panel, const TabPlan& tab, const TabResults& results,
                 const WaterColumn& water);
PanelView panel_view(const Plan& plan, const PlanAnswers& answers);

}  // namespace kelpra
