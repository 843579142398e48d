#include "ADCP/Predictor/DataStorage.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>

std::string bytes_2_human_readable(double count) {
    if (!(count >= 0) || !std::isfinite(count)) {
        std::cout << "!!! numberOfBytes can't be smaller than 0 !!!" << std::endl;
        return {};
    }
    static constexpr std::array<const char*, 5> kUnits{"bytes", "KB", "MB", "GB", "TB"};
    double x = count;
    std::size_t unit = 0;
    while (unit + 1 < kUnits.size() && x / 1024 >= 1) {
        x /= 1024;
        ++unit;
    }
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), x,
                                   std::chars_format::fixed, 1);
    (void)ec;
    return std::string(buf.data(), end) + " " + kUnits[unit];
}
