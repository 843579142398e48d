/*
 * Checks the result of reading a plan file and aborts on the first broken rule, so a fuzzer keeps
 * the input that caused it. check_plan is the entry: it tests the result itself, then the panel
 * and each tab, and finally writes the plan out and reads it again. The limits come from
 * plan_limits, so a changed range or list there changes what is accepted here.
 */
#pragma once

#include <algorithm>
#include <string>

#include "ADCP/Plan/DeploymentDates.h"
#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Plan/PlanLimits.h"
#include "FuzzCheck.h"

// What every plan read from a file must be: values the window's widgets can hold (finite,
// within each box's range, items of each list), and a plan that its own plan file gives
// back unchanged.

inline void require_within(double v, const kelpra::SpinLimits& limits, const char* what) {
    // Tested first so that a NaN or an infinity is reported as such with its value, not just as a
    // broken range. Both ends of the range are allowed, and whole numbers are checked through the
    // conversion to double.
    require_finite(v, what);
    require(v >= limits.minimum && v <= limits.maximum, what);
}

// The match is exact, also for floating-point items: a value that is merely close to one in the
// list fails.
template <typename Item, std::size_t N>
void require_item(const Item& v, const std::array<Item, N>& items, const char* what) {
    require(std::find(items.begin(), items.end(), v) != items.end(), what);
}

// Lists of texts hold C strings, so value and item differ in type and the template above cannot be
// used. Comparing a std::string with each item compares the characters, not the addresses.
template <std::size_t N>
void require_item(const std::string& v, const std::array<const char*, N>& items, const char* what) {
    require(std::find(items.begin(), items.end(), v) != items.end(), what);
}

inline void check_panel(const kelpra::PanelPlan& p) {
    namespace L = kelpra::plan_limits;
    require_within(p.deployment_duration_days, L::deployment_duration_days, "deployment duration");
    require_within(p.cei_s, L::cei_s, "ensemble interval");
    require_within(p.salinity_ppt, L::salinity_ppt, "salinity");
    require_within(p.temperature_c, L::temperature_c, "temperature");
    require_within(p.adcp_depth_m, L::adcp_depth_m, "ADCP depth");
    require_within(p.speed_of_sound_m_s, L::speed_of_sound_m_s, "speed of sound");
    require_within(p.num_batteries, L::num_batteries, "number of batteries");
    require_within(p.storage_gb, L::storage_gb, "storage size");
    require_item(p.data_format, L::data_formats, "data format");
    require_item(p.coordinate_transform, L::coordinate_transforms, "coordinate transform");
    require_item(p.subsystem_choice, L::subsystem_codes, "subsystem choice");
    require_item(p.battery_capacity_wh, L::battery_capacities_wh, "battery type");
    // The coordinates are optional; only one that is set has a range to keep.
    if (p.latitude_deg) require_within(*p.latitude_deg, L::latitude_deg, "latitude");
    if (p.longitude_deg) require_within(*p.longitude_deg, L::longitude_deg, "longitude");
    require_within(p.water_depth_m, L::water_depth_m, "water depth");
    require_within(p.battery_reserve_pct, L::battery_reserve_pct, "battery reserve");
    require_item(p.orientation, L::orientations, "orientation");
    for (const std::string* text : {&p.name, &p.site, &p.serial}) {
        // size() counts bytes while the limit is in characters, so the limit is multiplied by the
        // bytes a character may take. This is an upper bound: a text of one-byte characters may
        // hold more characters than the limit and still pass.
        require(text->size() <= L::kLongestFact * L::kUtf8BytesPerCharacter, "fact length");
    }
    require(p.notes.size() <= L::kLongestNotes * L::kUtf8BytesPerCharacter, "notes length");
    // An empty start means none is set; anything else must be a local time.
    require(p.deployment_start.empty() || kelpra::is_local_time(p.deployment_start),
            "deployment start");
}

inline void check_tab(const kelpra::TabPlan& t) {
    namespace L = kelpra::plan_limits;
    require_item(t.code, L::subsystem_codes, "subsystem code");
    require_within(t.cwpbl_m, L::cwpbl_m, "blank");
    require_within(t.cwpbs_m, L::cwpbs_m, "bin size");
    require_within(t.cwpbn, L::cwpbn, "number of bins");
    require_within(t.cwpbb_lag_m, L::cwpbb_lag_m, "lag length");
    require_within(t.cwpp, L::cwpp, "pings");
    require_within(t.cwptbp_s, L::cwptbp_s, "time between pings");
    require_within(t.cbttbp_s, L::cbttbp_s, "time between bottom-track pings");
    require_within(t.cwprt_range_fraction, L::cwprt_range_fraction, "range fraction");
    // The first and last bin are each held to the same range.
    require_within(t.cwprt_min_bin, L::cwprt_bin, "range tracking first bin");
    require_within(t.cwprt_max_bin, L::cwprt_bin, "range tracking last bin");
    require_within(t.cbi_burst_interval_s, L::cbi_burst_interval_s, "burst interval");
    require_within(t.cbi_num_ens, L::cbi_num_ens, "ensembles per burst");
    require_within(t.cbi_interleave, L::cbi_interleave, "interleave");
    require_within(t.cbi_burst_id, L::cbi_burst_id, "burst ID");
    require_within(t.beams, L::beams, "beams");
    require_item(t.cwpbb, L::cwpbb_codes, "pulse type");
    require_item(t.cbtbb, L::cbtbb_codes, "bottom-track pulse type");
    require_item(t.cwprt_mode, L::cwprt_modes, "range tracking mode");
    require_item(t.beam_angle_deg, L::beam_angles_deg, "beam angle");
    require_item(t.beam_diameter_in, L::beam_diameters_in, "beam diameter");
    require_item(t.recommended_setup, L::recommended_setups, "recommended setup");
}

// A read plan, or a refusal with a reason: never both, never neither.
inline void check_plan(const kelpra::PlanReadResult& read) {
    // Comparing the two truths for inequality demands exactly one of them. A plan with an empty
    // error gives true != false and passes; neither gives false != false, both give true != true,
    // and each of those aborts.
    require(read.plan.has_value() != !read.error.empty(), "a plan or an error");
    // A refused file has nothing more to check.
    if (!read.plan) return;
    const kelpra::Plan& plan = *read.plan;
    check_panel(plan.panel);
    for (const kelpra::TabPlan& t : plan.tabs) {
        check_tab(t);
        // The first tab is the reference for the others. front() is valid here because the loop
        // body runs only when there is a tab.
        require(t.cbi == plan.tabs.front().cbi, "all tabs ping the same way");
    }
    // The round trip comes after the range checks, so a NaN, which never equals itself, is
    // reported by its field's name and not as a failed comparison.
    const kelpra::PlanReadResult again = kelpra::read_plan(kelpra::write_plan(plan));
    require(again.plan && *again.plan == plan, "the plan's own file gives it back");
    // Only the second read must be without a notice; the first may have one, as its file need not
    // come from write_plan.
    require(again.notice.empty(), "the plan's own file needs no correction");
}
