#include "random_plan.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "ADCP/Plan/PlanLimits.h"

using namespace kelpra;

namespace {

namespace L = plan_limits;

class Draw {
public:
    explicit Draw(std::mt19937& rng) : rng_(rng) {}

    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    bool coin() { return whole(0, 1) == 1; }

    // A value of the box: one of its bounds one time in four, otherwise any step of it.
    int whole(const SpinLimits& limits) {
        const int low = static_cast<int>(limits.minimum);
        const int high = static_cast<int>(limits.maximum);
        switch (whole(0, 7)) {
            case 0:
                return low;
            case 1:
                return high;
            default:
                return whole(low, high);
        }
    }

    // A value of a decimal box, on its grid of 10^-decimals, as the box itself holds it.
    double real(const SpinLimits& limits) {
        const double scale = std::pow(10.0, limits.decimals);
        const auto low = static_cast<long long>(std::llround(limits.minimum * scale));
        const auto high = static_cast<long long>(std::llround(limits.maximum * scale));
        long long steps = 0;
        switch (whole(0, 7)) {
            case 0:
                steps = low;
                break;
            case 1:
                steps = high;
                break;
            default:
                steps = std::uniform_int_distribution<long long>(low, high)(rng_);
        }
        return static_cast<double>(steps) / scale;
    }

    template <class List>
    auto pick(const List& list) {
        return list[static_cast<std::size_t>(whole(0, static_cast<int>(list.size()) - 1))];
    }

private:
    std::mt19937& rng_;
};

TabPlan random_tab(Draw& d, bool burst) {
    TabPlan t = default_tab_plan(d.pick(L::subsystem_codes));
    t.cwpon = d.coin();
    t.cwpbl_m = d.real(L::cwpbl_m);
    t.cwpbs_m = d.real(L::cwpbs_m);
    t.cwpbn = d.whole(L::cwpbn);
    t.cwpbb = d.pick(L::cwpbb_codes);
    t.cwpbb_lag_m = d.real(L::cwpbb_lag_m);
    t.cwpp = d.whole(L::cwpp);
    t.cwptbp_s = d.real(L::cwptbp_s);
    t.cbton = d.coin();
    t.cbtbb = d.pick(L::cbtbb_codes);
    t.cbttbp_s = d.real(L::cbttbp_s);
    t.cwprt_mode = d.pick(L::cwprt_modes);
    t.cwprt_range_fraction = d.real(L::cwprt_range_fraction);
    t.cwprt_min_bin = d.whole(L::cwprt_bin);
    t.cwprt_max_bin = d.whole(L::cwprt_bin);
    t.cbi = burst;
    t.cbi_burst_interval_s = d.real(L::cbi_burst_interval_s);
    t.cbi_num_ens = d.whole(L::cbi_num_ens);
    t.cbi_interleave = d.whole(L::cbi_interleave);
    t.cbi_burst_id = d.whole(L::cbi_burst_id);
    t.beams = d.whole(L::beams);
    t.beam_angle_deg = d.pick(L::beam_angles_deg);
    t.beam_diameter_in = d.pick(L::beam_diameters_in);
    t.recommended_setup = d.pick(L::recommended_setups);
    for (bool& flag : t.output_flags) flag = d.coin();
    return t;
}

}  // namespace

Plan random_plan(std::mt19937& rng) {
    Draw d(rng);
    Plan plan;
    PanelPlan& p = plan.panel;
    p.deployment_duration_days = d.whole(L::deployment_duration_days);
    p.cei_s = d.real(L::cei_s);
    p.salinity_ppt = d.whole(L::salinity_ppt);
    p.temperature_c = d.whole(L::temperature_c);
    p.adcp_depth_m = d.whole(L::adcp_depth_m);
    p.speed_of_sound_m_s = d.real(L::speed_of_sound_m_s);
    p.data_format = d.pick(L::data_formats);
    p.coordinate_transform = d.pick(L::coordinate_transforms);
    p.recording = d.coin();
    p.subsystem_choice = d.pick(L::subsystem_codes);
    p.battery_capacity_wh = d.pick(L::battery_capacities_wh);
    p.num_batteries = d.whole(L::num_batteries);
    // A storage size of 0 is a valid plan but the window shows it as 32 at once, so random
    // plans keep to sizes the window holds as they are.
    p.storage_gb = d.whole(SpinLimits{1, L::storage_gb.maximum, 0});

    // The deployment facts and the reserve, set one time in three.
    if (d.whole(0, 2) == 0) {
        static const std::array<const char*, 5> texts{"", "K3", "Mooring \"North\"", "Bahía Blanca",
                                                      "SN 0042"};
        static const std::array<const char*, 3> notes{"", "Recover by ship.", "Line one\nline two"};
        p.name = d.pick(texts);
        p.site = d.pick(texts);
        p.serial = d.pick(texts);
        p.notes = d.pick(notes);
        if (d.coin()) p.latitude_deg = d.real(L::latitude_deg);
        if (d.coin()) p.longitude_deg = d.real(L::longitude_deg);
        p.water_depth_m = d.coin() ? 0.0 : d.real(L::water_depth_m);
        p.orientation = d.pick(L::orientations);
        p.battery_reserve_pct = d.real(L::battery_reserve_pct);
    }

    // Mostly a few tabs; now and then enough for the two-digit index "10".
    const int tabs = d.whole(0, 9) == 0 ? d.whole(11, 17) : d.whole(0, 5);
    const bool burst = d.coin();
    for (int i = 0; i < tabs; ++i) plan.tabs.push_back(random_tab(d, burst));

    // A deployment start two times in three, drawn last so that the values above stay those
    // each seed always drew: any minute of 1970 to 9999, a day near the end of 32-bit time
    // or near the year 9999 now and then.
    if (d.whole(0, 2) != 0) {
        int year = 0;
        switch (d.whole(0, 5)) {
            case 0:
                year = d.whole(2037, 2038);
                break;
            case 1:
                year = d.whole(9990, 9999);
                break;
            default:
                year = d.whole(1970, 9999);
        }
        const int month = d.whole(1, 12);
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        static const std::array<int, 12> month_days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int days = month_days[static_cast<std::size_t>(month - 1)] + (month == 2 && leap);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", year, month, d.whole(1, days),
                      d.whole(0, 23), d.whole(0, 59));
        p.deployment_start = text;
    }
    return plan;
}
