#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ADCP/Plan/Settings.h"

namespace kelpra {

// What a planner types into a setting's box, read and answered alike by every front end: the
// number a text holds, what a box says while a number is typed that its edit will not keep as
// it is, and the sentences said when an edit ends with a text that is no number, a key that
// cannot be typed, a number limited or rounded or a text cut.

// The number `text` holds, with a point or a comma before the decimals, a sign, an exponent
// and blanks around it ("1,5", " -3 ", "2e3"); absent for any other text, and for a number
// beyond a double's range.
std::optional<double> typed_number(std::string_view text);

// The name these sentences give `setting`: its name outside its form without the unit in
// parentheses ("Salinity" for "Salinity (ppt)", "Water Profile" for "ON or OFF").
std::string typed_name(const Setting& setting);

// The value `typed` is set to in the box of `setting` (Whole, Decimal or Position): within its
// limits, rounded to its decimals.
double kept_value(const Setting& setting, double typed);

// What the box of `setting` says while `text` is typed in it, when the number it holds will
// not be kept as it is once the edit ends: "Salinity: -5 is below 0; 0 will be used when the
// edit ends.", "Bin Size: 1.234 will be rounded to 1.23 when the edit ends."; empty when the
// text is no number or a number the box keeps.
std::string typing_hint(const Setting& setting, std::string_view text);

// What is said once an edit of `setting` ended with the number `typed` kept as `kept`
// ("Salinity: -5 is below 0; 0 is used.", "Bin Size: 1.234 is rounded to 1.23."; the tab
// named `tab` after the setting where it is a tab's); empty when `kept` is `typed`.
std::string limited_notice(const Setting& setting, double typed, double kept,
                           const std::string& tab = {});

// What is said once an edit ended with `text`, which holds no number: the box shows `kept`
// again ("Latitude: \"-\" is not a number; 10.5 is kept.", "... not set is kept."); a text
// of more than 40 characters is quoted by its first 40 and "...".
std::string not_a_number_notice(const Setting& setting, std::string_view text,
                                std::optional<double> kept);

// What is said of a key or a paste that would leave no number in the box of `setting`.
std::string refused_key_notice(const Setting& setting);

// What is said of a text longer than `setting` keeps, cut at its limit.
std::string text_cut_notice(const Setting& setting, const std::string& tab = {});

// The first `longest` characters (UTF-8 code points) of `text`; all of it when shorter.
std::string first_characters(const std::string& text, std::size_t longest);

}  // namespace kelpra
