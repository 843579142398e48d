#pragma once

#include <array>
#include <string_view>

namespace kelpra {

inline constexpr std::size_t kDataSets = 15;

// The fifteen data output flags (IsE0000001 to IsE0000015) in their order: which data sets
// each ensemble carries.
using DataSetFlags = std::array<bool, kDataSets>;

// The bytes of one ensemble split by what they carry: each data set of the fifteen output
// flags (0 when its flag is off or the format does not depend on it) and the part that
// every ensemble of the format carries whatever the flags say.
struct EnsembleBreakdown {
    std::array<double, kDataSets> data_set_bytes{};  // in flag order, IsE0000001 first
    double format_bytes = 0;  // CVB: checksum and wrapper; PD0: the whole ensemble

    bool operator==(const EnsembleBreakdown&) const = default;
};

// The ensemble size in bytes: the data sets in flag order, then the format's own bytes.
double ensemble_total(const EnsembleBreakdown& b);

// Names of the fifteen data sets in flag order, as the tab labels them ("Beam Vel" ...
// "Range Tracking").
const std::array<std::string_view, kDataSets>& data_set_names();

}  // namespace kelpra
