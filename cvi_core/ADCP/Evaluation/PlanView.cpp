/*
 * Decides what the window shows around the figures: which settings are disabled, the tone of the
 * verdict, the offers and the refusal to save. Two tables tie setting keys to the tab switch or
 * the data format that governs them, and the enabled tests and the disabled lists both draw on
 * those tables. tab_view and panel_view gather the answers for one tab and for the panel. Nothing
 * here changes the plan.
 */
#include "ADCP/Evaluation/PlanView.h"

#include <array>
#include <cstdio>

#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanRules.h"
#include "ADCP/Plan/Settings.h"
#include "ADCP/Predictor/SoundSpeed.h"

namespace kelpra {

namespace {

// The switch of a tab that governs a group of its settings.
enum class Switch { None, WaterProfile, BottomTrack, Burst, TrackByFraction, TrackByBins };

struct Governed {
    std::string_view key;
    Switch by;
};

// Keys must be spelled as in the settings catalogue, since they are matched as text. A tab setting
// in neither this table nor the next one stays enabled, so a new setting that depends on a switch
// needs an entry here.
constexpr std::array<Governed, 16> kGoverned{{
    {"cwpbl_m", Switch::WaterProfile},
    {"cwpbs_m", Switch::WaterProfile},
    {"cwpbn", Switch::WaterProfile},
    {"cwpbb_lag_m", Switch::WaterProfile},
    {"cwpbb", Switch::WaterProfile},
    {"cwpp", Switch::WaterProfile},
    {"cwptbp_s", Switch::WaterProfile},
    {"cbtbb", Switch::BottomTrack},
    {"cbttbp_s", Switch::BottomTrack},
    {"cwprt_range_fraction", Switch::TrackByFraction},
    {"cwprt_min_bin", Switch::TrackByBins},
    {"cwprt_max_bin", Switch::TrackByBins},
    {"cbi_burst_interval_s", Switch::Burst},
    {"cbi_num_ens", Switch::Burst},
    {"cbi_interleave", Switch::Burst},
    {"cbi_burst_id", Switch::Burst},
}};

// The data outputs the instrument writes in its own format only.
constexpr std::array<std::string_view, 4> kOwnFormatOutputs{
    "output_flags.wp_engineering", "output_flags.bt_engineering", "output_flags.system_settings",
    "output_flags.range_tracking"};

// The two range tracking groups exclude each other: mode 1 enables the bin limits, mode 2 the
// fraction, and any other mode neither. Switch::None falls through to true, so an ungoverned
// setting applies whatever the tab holds.
bool is_on(const TabPlan& tab, Switch s) {
    switch (s) {
        case Switch::WaterProfile:
            return tab.cwpon;
        case Switch::BottomTrack:
            return tab.cbton;
        case Switch::Burst:
            return tab.cbi;
        case Switch::TrackByFraction:
            return tab.cwprt_mode == 2;
        case Switch::TrackByBins:
            return tab.cwprt_mode == 1;
        case Switch::None:
            break;
    }
    return true;
}

// The switch governing `key`; None when none does.
Switch switch_of(std::string_view key) {
    for (const Governed& g : kGoverned) {
        if (g.key == key) return g.by;
    }
    return Switch::None;
}

bool own_format_output(std::string_view key) {
    for (std::string_view own : kOwnFormatOutputs) {
        if (own == key) return true;
    }
    return false;
}

// The tab settings of the catalogue with what governs each, looked up once.
struct TabRule {
    std::string key;
    Switch by;
    bool own_format;
};

// Built on the first call and kept for the life of the program, so the text lookups are not
// repeated for each tab evaluated.
const std::vector<TabRule>& tab_rules() {
    static const std::vector<TabRule> rules = [] {
        std::vector<TabRule> out;
        for (const Setting& s : settings_catalogue()) {
            if (s.in_tab) out.push_back({s.key, switch_of(s.key), own_format_output(s.key)});
        }
        return out;
    }();
    return rules;
}

}  // namespace

const char* verdict_tone_name(VerdictTone tone) {
    switch (tone) {
        case VerdictTone::Caution:
            return "caution";
        case VerdictTone::Short:
            return "short";
        case VerdictTone::Good:
            break;
    }
    return "good";
}

// Short is tested first: a plan that does not last is Short even when it is also below the
// reserve.
VerdictTone verdict_tone(const PlanAnswers& answers) {
    if (!answers.endurance.fits()) return VerdictTone::Short;
    return answers.below_reserve ? VerdictTone::Caution : VerdictTone::Good;
}

bool tab_setting_applies(const TabPlan& tab, std::string_view key) {
    return is_on(tab, switch_of(key));
}

// For an own-format output the panel alone decides; the tab's switches are not consulted.
bool tab_setting_enabled(const PanelPlan& panel, const TabPlan& tab, std::string_view key) {
    return own_format_output(key) ? cvb_only_outputs_enabled(panel) : tab_setting_applies(tab, key);
}

// The coordinate transform runs opposite to the own-format outputs: it is disabled exactly when
// they are enabled.
bool panel_setting_enabled(const PanelPlan& panel, std::string_view key) {
    return key != "coordinate_transform" || !cvb_only_outputs_enabled(panel);
}

std::vector<std::string> disabled_tab_settings(const PanelPlan& panel, const TabPlan& tab) {
    const bool own_format = cvb_only_outputs_enabled(panel);
    std::vector<std::string> out;
    for (const TabRule& r : tab_rules()) {
        // Has to give the same answer as tab_setting_enabled for each key; it repeats that choice
        // on the prepared rules, with the panel's test made once before the loop.
        if (!(r.own_format ? own_format : is_on(tab, r.by))) out.push_back(r.key);
    }
    return out;
}

std::vector<std::string> disabled_panel_settings(const PanelPlan& panel) {
    std::vector<std::string> out;
    for (const Setting& s : settings_catalogue()) {
        if (!s.in_tab && !panel_setting_enabled(panel, s.key)) out.emplace_back(s.key);
    }
    return out;
}

// An offer needs at least one bin beyond the clean range, where an absent count is taken as 0, and
// a suggested number that differs from the tab's present one.
std::optional<int> fit_bins_offer(const PanelPlan& panel, const TabPlan& tab,
                                  const TabResults& results, const WaterColumn& water) {
    if (water.bins_beyond_clean_range.value_or(0) <= 0) return std::nullopt;
    const std::optional<int> bins = fit_bins(panel, tab, results);
    if (!bins || *bins == tab.cwpbn) return std::nullopt;
    return bins;
}

// An interval equal to the needed one already suffices, so the offer is withdrawn once it has been
// taken.
bool interval_offer_stands(const PanelPlan& panel, double needed_cei_s) {
    return panel.cei_s < needed_cei_s;
}

std::string command_file_refusal(const Plan& plan) {
    return plan.tabs.empty() ? "Command file not saved: add a subsystem first." : "";
}

// Expects a real date and an hour from 0 to 23: the month indexes the table directly and the
// rollover tests for exactly 24. The hour moves on even when the time is already a full hour. Hour
// 23 on 2024-02-28 gives 2024-02-29T00:00, as 2024 is a leap year, and hour 23 on 2023-12-31
// carries through day, month and year to 2024-01-01T00:00.
std::string next_full_hour(int year, int month, int day, int hour) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int month_days = month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
    if (++hour == 24) {
        hour = 0;
        if (++day > month_days) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:00", year, month, day, hour);
    return text;
}

TabView tab_view(const PanelPlan& panel, const TabPlan& tab, const TabResults& results,
                 const WaterColumn& water) {
    TabView v{disabled_tab_settings(panel, tab), fit_bins_offer(panel, tab, results, water), {}};
    // The tooltip stays empty without an offer.
    if (v.fit_bins) {
        v.fit_bins_tooltip = "Set the number of bins to " + std::to_string(*v.fit_bins) +
                             ", the last ending within the clean range of " +
                             number_text(water.clean_range_m.value_or(0.0), 2) + " m.";
    }
    return v;
}

PanelView panel_view(const Plan& plan, const PlanAnswers& answers) {
    PanelView v;
    v.disabled = disabled_panel_settings(plan.panel);
    v.tone = verdict_tone(answers);
    v.command_file_refusal = command_file_refusal(plan);
    const PanelPlan& p = plan.panel;
    // A speed of sound entered by hand is never marked as extrapolated, because the formula is
    // consulted only when the speed is calculated. A panel without a latitude is judged at 45
    // degrees.
    v.sound_speed_extrapolated =
        p.sound_speed_calculated &&
        sea_water_sound_speed(p.temperature_c, p.salinity_ppt, p.adcp_depth_m,
                              p.latitude_deg.value_or(45.0))
            .extrapolated;
    return v;
}

}  // namespace kelpra
