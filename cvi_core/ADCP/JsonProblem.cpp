#include "ADCP/JsonProblem.h"

namespace kelpra {

std::string json_text_problem(std::string_view what) {
    // The parser's messages: "[json.exception.parse_error.101] parse error at line 3, column
    // 14: syntax error while parsing value - ...", "[json.exception.out_of_range.406] number
    // overflow parsing '1e400'".
    if (what.find("number overflow") != std::string_view::npos) {
        return "it holds a number too large to read";
    }
    const auto at = what.find("at line ");
    const auto colon = at == std::string_view::npos ? at : what.find(':', at);
    const std::string place = colon == std::string_view::npos
                                  ? std::string()
                                  : " " + std::string(what.substr(at, colon - at));
    if (what.find("unexpected end of input") != std::string_view::npos) {
        return "its text breaks off" + place;
    }
    return "its text is damaged" + place;
}

std::string capitalised_problem(std::string_view what) {
    std::string text = json_text_problem(what);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

}  // namespace kelpra
