#include "ADCP/AdcpCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ADCP/NumberText.h"

namespace kelpra {

std::string AdcpCmd::to_str(int index) const {
    char hex[32];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(index));
    return cmd + "[" + hex + "] " + value;
}

namespace {

std::string two_digits(long long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", n);
    return buf;
}

}  // namespace

std::string sec_to_hmss(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    auto minutes = static_cast<long long>(std::floor(seconds / 60));
    const double rest = seconds - 60.0 * static_cast<double>(minutes);
    const auto hours = static_cast<long long>(std::floor(static_cast<double>(minutes) / 60));
    minutes -= 60 * hours;
    // Rounding to two decimals only removes the binary error of the fraction (1.29 s has
    // 28.999... hundredths before it).
    const double hundredths = round_half_even((seconds - std::trunc(seconds)) * 100, 2);
    return two_digits(hours) + ":" + two_digits(minutes) + ":" +
           two_digits(static_cast<long long>(rest)) + "." +
           two_digits(static_cast<long long>(hundredths));
}

std::string get_tooltip(const std::vector<std::string>& desc) {
    std::string out;
    for (std::size_t i = 0; i < desc.size(); ++i) {
        if (i > 0) out += '\n';
        out += desc[i];
    }
    return out;
}

namespace {

// "<count> <unit>" with the plural "s" when the count is above 1.
std::string count_text(double count, const char* unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f %s%s", count, unit, count > 1 ? "s" : "");
    return buf;
}

// `v` with 2 decimals in the small unit (x 100) below 1, in the large unit (/ 1000) from 1000
// on, otherwise as it is; the unit is chosen before rounding.
std::string scaled_text(double v, const char* small_unit, const char* unit,
                        const char* large_unit) {
    if (v < 1.0) return number_text(v * 100, 2) + small_unit;
    if (v >= 1000) return number_text(v / 1000, 2) + large_unit;
    return number_text(v, 2) + unit;
}

std::string averaging_line(int cwpp, double averaging_s) {
    return "-An ensemble averages " + std::to_string(cwpp) + " pings over " +
           pretty_print_sec(averaging_s) + "\n";
}

const char* const kAveragingWarning = "*AVERAGING WILL TAKE LONGER THAN CEI\n";

}  // namespace

std::string pretty_print_sec(double seconds) {
    if (!std::isfinite(seconds)) return "";
    seconds = std::fabs(seconds);
    // The counts stay in doubles: whole numbers, exact under fmod, and no overflow for
    // absurdly long durations.
    const double whole = std::trunc(seconds);
    const double hundredths = round_half_even((seconds - whole) * 100, 2);
    const double millis = std::trunc(10 * hundredths);

    const double counts[] = {std::floor(whole / 86400), std::floor(std::fmod(whole, 86400) / 3600),
                             std::floor(std::fmod(whole, 3600) / 60), std::fmod(whole, 60)};
    const char* const units[] = {"day", "hour", "minute", "second"};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (counts[i] > 0) out += count_text(counts[i], units[i]) + " ";
    }
    if (millis > 0) out += count_text(millis, "millisecond");
    return out;
}

std::string pretty_print_m(double length) { return scaled_text(length, " cm", " m", " km"); }

std::string pretty_print_m_per_sec(double speed) {
    return scaled_text(speed, " cm/s", " m/s", " km/s");
}

ConfigSummary pretty_print_standard(double cei, int cwpp, double cwptbp) {
    const double averaging_s = cwpp * cwptbp;
    ConfigSummary out;
    out.summary = "-Output an ensemble every " + pretty_print_sec(cei) + "\n";
    if (cwpp > 1) out.summary += averaging_line(cwpp, averaging_s);
    if (averaging_s > cei) out.warning = kAveragingWarning;
    return out;
}

double shortest_fitting_cei(int cwpp, double cwptbp) {
    const double averaging_s = cwpp * cwptbp;
    if (!(averaging_s > 0) || !std::isfinite(averaging_s)) return 0.0;
    // The warning compares binary values (3 x 0.1 s is a little more than 0.3 s), so step to
    // the first hundredth that is not below the averaging time as computed.
    double hundredths = std::ceil(averaging_s * 100);
    while (hundredths / 100 < averaging_s) ++hundredths;
    while ((hundredths - 1) / 100 >= averaging_s) --hundredths;
    return hundredths / 100;
}

ConfigSummary pretty_print_burst(double cei, double burst_interval, int num_ens, int cwpp,
                                 double cwptbp) {
    const double averaging_s = cwpp * cwptbp;
    // An ensemble is output once per interval, or once per averaging when that is longer.
    const double burst_s = cwpp > 1 ? num_ens * std::max(cei, averaging_s) : num_ens * cei;

    ConfigSummary out;
    out.summary = "-Measuring " + std::to_string(num_ens) + " ensembles in " +
                  pretty_print_sec(burst_s) + "\n";
    out.summary += "-Output an ensemble every " + pretty_print_sec(cei) + "\n";
    if (cwpp > 1) out.summary += averaging_line(cwpp, averaging_s);
    out.summary += "-Take a burst measurement every " + pretty_print_sec(burst_interval) + "\n";

    if (cwpp > 1 && averaging_s > cei) out.warning += kAveragingWarning;
    if (burst_s > burst_interval) {
        out.warning += "*BURST MEASUREMENT WILL TAKE LONGER THAN BURST LENGTH!\n";
    }
    return out;
}

ConfigSummary pretty_print_accuracy(double max_vel, double std) {
    const double knots = max_vel * 1.94384;  // knots per m/s
    const double mph = max_vel * 2.23694;    // miles per hour per m/s
    ConfigSummary out;
    out.summary = "-The boat and water speed combined cannot exceed " + number_text(max_vel, 2) +
                  " m/s or " + number_text(knots, 2) + " knots or " + number_text(mph, 2) +
                  " mph\n";
    out.summary += "-The accuracy of the measurement is +/- " + pretty_print_m_per_sec(std) + "\n";
    if (max_vel < 2.8) {
        out.warning =
            "*If you are collecting data with a boat, you may want to adjust your settings to "
            "increase the maximum velocity to exceed 2.8 m/s.\n";
    }
    return out;
}

std::string pretty_print_cfg_depth(double blank, double bin_size, int num_bin,
                                   double calc_first_bin) {
    const double range_m = blank + bin_size * num_bin;
    return "-The first measurement will begin " + pretty_print_m(calc_first_bin) +
           " below the ADCP.\n" + "-Measure the Water Profile to a depth of " +
           pretty_print_m(range_m) + ".\n";
}

std::string pretty_print_cfg_height(double blank, double bin_size, int num_bin,
                                    double calc_first_bin) {
    const double range_m = blank + bin_size * num_bin;
    return "-The first measurement will begin " + pretty_print_m(calc_first_bin) +
           " above the ADCP.\n" + "-Measure the Water Profile to " + pretty_print_m(range_m) +
           " above the ADCP.\n";
}

}  // namespace kelpra
