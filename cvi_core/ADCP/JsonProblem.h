#pragma once

#include <string>
#include <string_view>

namespace kelpra {

// What is wrong with a text the JSON parser refused, in plain words, from the parser's own
// message `what`: "its text is damaged at line 3, column 14", "its text breaks off at line 1,
// column 5", "it holds a number too large to read"; "its text is damaged" where the parser
// names no place.
std::string json_text_problem(std::string_view what);

// The same as a sentence of its own: "Its text is damaged at line 3, column 14."
std::string capitalised_problem(std::string_view what);

}  // namespace kelpra
