#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "ADCP/Plan/Settings.h"

namespace kelpra {

// A setting's value as a plan file's JSON holds it, and back: null is nothing, a whole number
// that fits 64 bits stays whole, any other number is real.
template <class Json>
SettingValue setting_value_of(const Json& v) {
    if (v.is_boolean()) return v.template get<bool>();
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() &&
            v.template get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            return v.template get<double>();
        }
        return v.template get<long long>();
    }
    if (v.is_number()) return v.template get<double>();
    if (v.is_string()) return v.template get<std::string>();
    return std::monostate{};
}

template <class Json>
Json json_of(const SettingValue& v) {
    return std::visit(
        [](const auto& x) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) {
                return nullptr;
            } else {
                return Json(x);
            }
        },
        v);
}

// The value written as JSON in `text` ("12.5", "true", "\"PD0\"", "null"); absent when the
// text is no JSON value, or a group or a list.
inline std::optional<SettingValue> setting_value_from_json(std::string_view text) {
    const auto v = nlohmann::json::parse(text, nullptr, false);
    if (v.is_discarded() || v.is_object() || v.is_array()) return std::nullopt;
    return setting_value_of(v);
}

}  // namespace kelpra
