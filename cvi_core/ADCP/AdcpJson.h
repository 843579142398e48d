#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelpra {

// Outcome of a typed lookup in the command descriptions file.
enum class JsonStatus {
    ok,          // the member exists and has the asked type
    missing,     // a member on the path does not exist (or a step is not an object)
    wrong_type,  // the member exists but holds another JSON type
};

// A looked-up value and how the lookup went; `value` is zero / false unless the status is ok.
template <typename T>
struct JsonValue {
    JsonStatus status = JsonStatus::missing;
    T value{};

    explicit operator bool() const { return status == JsonStatus::ok; }
};

// The parsed content of AdcpCommands.json: command descriptions for tooltips and the
// recommended setups. Owns its parser, so the element tree stays valid while it lives.
class AdcpJson {
public:
    using Path = std::initializer_list<std::string_view>;

    // Parses `text`; on failure `error` holds the reason and the result is empty. A file
    // whose whole content is null gives an empty result with an empty `error`.
    static std::optional<AdcpJson> from_text(const std::string& text, std::string& error);

    // The "desc" lines of a command entry, each element as text; absent when the entry
    // or its "desc" array is missing.
    std::optional<std::vector<std::string>> desc(std::string_view name) const;

    // The tooltip of a command entry (its "desc" lines joined by line breaks). When the
    // entry cannot be read a one-line message goes to `out` and the result is absent.
    std::optional<std::string> tooltip(std::string_view name, std::ostream& out) const;

    // Typed lookups along a member path, e.g. {"Setups", "WM1", "600", "CWPBL"}.
    // `decimal` takes any JSON number; `integer` only whole numbers written without a
    // fraction or exponent; `boolean` only true or false.
    JsonValue<double> decimal(Path path) const;
    JsonValue<std::int64_t> integer(Path path) const;
    JsonValue<bool> boolean(Path path) const;

private:
    // The parser and the root of its element tree; the parser's types stay in AdcpJson.cpp.
    struct Tree;

    AdcpJson() = default;

    std::shared_ptr<const Tree> tree_;
};

// A name with a leading underscore is reserved at global scope, so the reading of one
// candidate lives in a namespace.
namespace descriptions {

// Reads one candidate file. Any failure (missing, unreadable, not JSON, top level not an
// object) writes "Error opening AdcpCommands.JSON file at: <path> <reason>" to `out` and
// gives absent; a file holding only null gives absent without a message.
std::optional<AdcpJson> _get_json(const std::filesystem::path& path, std::ostream& out);
// The same, with the message on standard output.
std::optional<AdcpJson> _get_json(const std::filesystem::path& path);

}  // namespace descriptions

// Searches the six places where AdcpCommands.json may lie and reads the first that
// parses, writing the search lines to standard output. Reads the file anew on every call.
std::optional<AdcpJson> get_json();

// The same search from the working folder `cwd` with the interface package folder
// `ui_dir` (the "Kelpra_view" folder inside the application folder). A non-null `found`
// receives the path of the file read, as the search line names it (relative ones to `cwd`).
std::optional<AdcpJson> get_json(const std::filesystem::path& cwd,
                                 const std::filesystem::path& ui_dir, std::ostream& out,
                                 std::filesystem::path* found = nullptr);

}  // namespace kelpra
