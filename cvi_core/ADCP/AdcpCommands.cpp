#include "ADCP/AdcpCommands.h"

#include <cmath>
#include <cstdio>

#include "ADCP/NumberText.h"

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
