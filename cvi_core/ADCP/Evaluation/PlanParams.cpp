/*
 * Turns a panel and one tab into the inputs the calculators take. tab_prediction_params fills one
 * full set, and the functions after it copy a chosen part of that set for one calculator. Some
 * start from another's result and add to it, so a member added to the base reaches them too. A
 * member that is not named stays as a fresh PredictionParams has it.
 */
#include "ADCP/Evaluation/PlanParams.h"

#include "ADCP/Subsystem.h"

namespace kelpra {

namespace {

using P = PredictionParams;

// Only the members named, copied from `all` into `p`.
template <auto... Members>
P pick(const P& all, P p = {}) {
    ((p.*Members = all.*Members), ...);
    // Members not named keep what `p` came with: a fresh set by default, or the narrower set a
    // caller extends.
    return p;
}

// The output flags in the order of TabPlan::output_flags (the order of the CED digits).
constexpr std::optional<bool> P::*kOutputFlags[15] = {
    &P::IsE0000001, &P::IsE0000002, &P::IsE0000003, &P::IsE0000004, &P::IsE0000005,
    &P::IsE0000006, &P::IsE0000007, &P::IsE0000008, &P::IsE0000009, &P::IsE0000010,
    &P::IsE0000011, &P::IsE0000012, &P::IsE0000013, &P::IsE0000014, &P::IsE0000015};

}  // namespace

// Plain conversion would give 0.0762 and 0.0508 m for the two larger sizes; the comparison is
// exact, so only 3.0 and 2.0 take the fixed values.
double beam_diameter_m(double inches) {
    if (inches == 3.0) return 0.075;
    if (inches == 2.0) return 0.05;
    return inches * 0.0254;
}

// 90 days over 4 tabs give 22.5: converting before the division keeps the half day.
double deployment_share_days(int duration_days, int tab_count) {
    return tab_count > 0 ? static_cast<double>(duration_days) / tab_count
                         : static_cast<double>(duration_days);
}

PredictionParams tab_prediction_params(const PanelPlan& panel, int tab_count, const TabPlan& tab) {
    P all;
    all.DeploymentDuration = deployment_share_days(panel.deployment_duration_days, tab_count);
    all.Beams = tab.beams;
    all.BeamAngle = static_cast<double>(tab.beam_angle_deg);
    all.CEI = panel.cei_s;
    all.SystemFrequency = ss_frequency(tab.code);
    all.CWPON = tab.cwpon;
    all.CWPBL = tab.cwpbl_m;
    all.CWPBS = tab.cwpbs_m;
    all.CWPBN = tab.cwpbn;
    all.CWPBB = tab.cwpbb;
    all.CWPBB_LagLength = tab.cwpbb_lag_m;
    all.CWPP = tab.cwpp;
    all.CWPTBP = tab.cwptbp_s;
    all.CBTON = tab.cbton;
    all.CBTBB = tab.cbtbb;
    all.BeamDiameter = beam_diameter_m(tab.beam_diameter_in);
    all.Salinity = panel.salinity_ppt;
    all.Temperature = panel.temperature_c;
    all.SpeedOfSound = panel.speed_of_sound_m_s;
    all.CBI = true;
    all.CBI_BurstInterval = tab.cbi_burst_interval_s;
    all.CBI_NumEns = tab.cbi_num_ens;
    all.BatteryCapacity = static_cast<double>(panel.battery_capacity_wh);
    all.CEOUTPUT = panel.data_format;
    // Flags are paired by position, so reordering either list switches the wrong output, and
    // output_flags must not outgrow the 15 entries of the table.
    for (std::size_t i = 0; i < tab.output_flags.size(); ++i) {
        all.*kOutputFlags[i] = tab.output_flags[i];
    }
    return all;
}

P power_params(const P& all) {
    return pick<&P::DeploymentDuration, &P::Beams, &P::BeamAngle, &P::CEI, &P::SystemFrequency,
                &P::CWPON, &P::CWPBL, &P::CWPBS, &P::CWPBN, &P::CWPBB, &P::CWPBB_LagLength,
                &P::CWPP, &P::CWPTBP, &P::CBTON, &P::CBTBB, &P::BeamDiameter, &P::Salinity,
                &P::Temperature, &P::SpeedOfSound>(all);
}

P burst_power_params(const P& all) {
    return pick<&P::CBI, &P::CBI_BurstInterval, &P::CBI_NumEns>(all, power_params(all));
}

// tab_prediction_params does not set PowerUsage; it has to be put into `all` before this call for
// the copy to carry it.
P batteries_params(const P& all) {
    return pick<&P::DeploymentDuration, &P::PowerUsage, &P::BatteryCapacity>(all);
}

P range_params(const P& all) {
    return pick<&P::Beams, &P::BeamAngle, &P::SystemFrequency, &P::CWPON, &P::CWPBL, &P::CWPBS,
                &P::CWPBN, &P::CWPBB, &P::CWPBB_LagLength, &P::CWPP, &P::CWPTBP, &P::CBTON,
                &P::BeamDiameter, &P::Salinity, &P::Temperature, &P::SpeedOfSound>(all);
}

P max_velocity_params(const P& all) {
    return pick<&P::BeamAngle, &P::SystemFrequency, &P::CWPBS, &P::CWPBB, &P::CWPBB_LagLength>(all);
}

// The members of range_params less the beam diameter, salinity, temperature and speed of sound.
P std_params(const P& all) {
    return pick<&P::Beams, &P::BeamAngle, &P::SystemFrequency, &P::CWPON, &P::CWPBL, &P::CWPBS,
                &P::CWPBN, &P::CWPBB, &P::CWPBB_LagLength, &P::CWPP, &P::CWPTBP, &P::CBTON>(all);
}

P ensemble_size_params(const P& all) {
    return pick<&P::Beams, &P::CWPBN, &P::CEOUTPUT, &P::IsE0000001, &P::IsE0000002, &P::IsE0000003,
                &P::IsE0000004, &P::IsE0000005, &P::IsE0000006, &P::IsE0000007, &P::IsE0000008,
                &P::IsE0000009, &P::IsE0000010, &P::IsE0000011, &P::IsE0000012, &P::IsE0000013,
                &P::IsE0000014, &P::IsE0000015>(all);
}

P storage_params(const P& all) {
    return pick<&P::DeploymentDuration, &P::BeamAngle, &P::CEI>(all, ensemble_size_params(all));
}

// Unlike burst_power_params, this copies the burst interval and count without CBI itself.
P burst_storage_params(const P& all) {
    return pick<&P::CBI_BurstInterval, &P::CBI_NumEns>(all, storage_params(all));
}

}  // namespace kelpra
