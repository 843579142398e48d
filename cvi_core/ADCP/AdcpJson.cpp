/*
 * Finds AdcpCommands.json among a fixed list of places, parses it and answers typed lookups in the
 * resulting tree. get_json tries the places in order; each file is read whole, parsed by from_text
 * and returned on the first success. The parsed tree is held as shared const data, so copies of an
 * AdcpJson see the same content. The lookups walk it with find_member and report a missing or
 * unsuitable member in their result.
 */
#include "ADCP/AdcpJson.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "ADCP/AdcpCommands.h"
#include "ADCP/AppDir.h"
#include "ADCP/JsonProblem.h"

namespace kelpra {

namespace fs = std::filesystem;

using Json = nlohmann::json;

// Complete only in this source. make_shared in from_text fixes the deleter there, so other code
// can destroy an AdcpJson while knowing Tree by name alone.
struct AdcpJson::Tree {
    Json root;
};

namespace {

constexpr const char* kFileName = "AdcpCommands.json";

// Reads a whole file; on failure returns false with the system's reason.
bool read_file(const fs::path& path, std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    text.clear();
    char buf[8192];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // A count of 0 from fread means either the end of the file or an error; ferror tells them
    // apart.
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may itself change errno and so replace the reason of the failed
    // read.
    const int err = errno;
    std::fclose(f);
    if (failed) {
        error = std::strerror(err);
        return false;
    }
    return true;
}

// Reads `target`, reporting failures under the name `shown`.
std::optional<AdcpJson> read_candidate(const fs::path& target, const fs::path& shown,
                                       std::ostream& out) {
    std::string text;
    std::string error;
    if (read_file(target, text, error)) {
        auto json = AdcpJson::from_text(text, error);
        if (json || error.empty()) return json;  // a bare null document: no message
    }
    // Reached both when the file could not be read and when its text could not be used; `error`
    // holds the reason of whichever step failed.
    out << "Error opening AdcpCommands.JSON file at: " << shown.string() << " " << error
        << std::endl;
    return std::nullopt;
}

}  // namespace

std::optional<AdcpJson> AdcpJson::from_text(const std::string& text, std::string& error) {
    // read_candidate takes an empty `error` to mean a null document, so a reason left from an
    // earlier call must not survive. An empty file is not that case: the parser rejects it and the
    // reason is filled in.
    error.clear();
    auto tree = std::make_shared<Tree>();
    try {
        tree->root = Json::parse(text);
    } catch (const Json::exception& e) {  // malformed, or a number too large for a double
        error = capitalised_problem(e.what());
        return std::nullopt;
    }
    if (tree->root.is_null()) return std::nullopt;
    if (!tree->root.is_object()) {
        error = "The top level of the document is not an object.";
        return std::nullopt;
    }
    AdcpJson json;
    // tree_ is set on the one path that returns an object, so the lookups dereference it without a
    // check. An object that has been moved from has no tree and must not be queried.
    json.tree_ = std::move(tree);
    return json;
}

namespace {

// The value at the end of `path`, null where a step is missing or not an object.
const Json* find_member(const Json& root, AdcpJson::Path path) {
    // An empty path gives the root itself. The result points into the tree and is valid only while
    // that tree lives.
    const Json* e = &root;
    for (std::string_view key : path) {
        if (!e->is_object()) return nullptr;
        const auto it = e->find(key);
        if (it == e->end()) return nullptr;
        e = &*it;
    }
    return e;
}

}  // namespace

std::optional<std::vector<std::string>> AdcpJson::desc(std::string_view name) const {
    const Json* e = find_member(tree_->root, {name, "desc"});
    if (!e || !e->is_array()) return std::nullopt;
    std::vector<std::string> lines;
    for (const Json& item : *e) {
        // Strings are taken without their quotes. Other values become compact JSON on one line, so
        // 12 gives "12" and [1, 2] gives "[1,2]"; the replace handler keeps dump from throwing on
        // invalid UTF-8.
        lines.push_back(item.is_string()
                            ? item.get<std::string>()
                            : item.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    return lines;
}

std::optional<std::string> AdcpJson::tooltip(std::string_view name, std::ostream& out) const {
    const auto lines = desc(name);
    // Only an absent list is reported; an empty "desc" array gives an empty tooltip and no
    // message.
    if (!lines) {
        out << "AdcpCommands.JSON has no \"desc\" list for " << name << std::endl;
        return std::nullopt;
    }
    return get_tooltip(*lines);
}

JsonValue<double> AdcpJson::decimal(Path path) const {
    const Json* e = find_member(tree_->root, path);
    if (!e) return {JsonStatus::missing, 0.0};
    // Integers count as well, so a member written as 5 gives 5.0.
    if (e->is_number()) {
        const double v = e->get<double>();
        if (std::isfinite(v)) return {JsonStatus::ok, v};
    }
    return {JsonStatus::wrong_type, 0.0};
}

JsonValue<std::int64_t> AdcpJson::integer(Path path) const {
    const Json* e = find_member(tree_->root, path);
    if (!e) return {JsonStatus::missing, 0};
    // The parser stores whole numbers without a sign as unsigned, and is_number_integer is true
    // for those too, so this test must come first. 600 passes here and -5 in the other branch;
    // 9223372036854775808 is one above the int64 maximum and ends as wrong_type, as does 5.0.
    if (e->is_number_unsigned()) {
        const auto v = e->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return {JsonStatus::ok, static_cast<std::int64_t>(v)};
        }
    } else if (e->is_number_integer()) {
        return {JsonStatus::ok, e->get<std::int64_t>()};
    }
    return {JsonStatus::wrong_type, 0};
}

JsonValue<bool> AdcpJson::boolean(Path path) const {
    const Json* e = find_member(tree_->root, path);
    if (!e) return {JsonStatus::missing, false};
    if (e->is_boolean()) return {JsonStatus::ok, e->get<bool>()};
    return {JsonStatus::wrong_type, false};
}

std::optional<AdcpJson> descriptions::_get_json(const fs::path& path, std::ostream& out) {
    return read_candidate(path, path, out);
}

std::optional<AdcpJson> descriptions::_get_json(const fs::path& path) {
    return _get_json(path, std::cout);
}

std::optional<AdcpJson> get_json(const fs::path& cwd, const fs::path& ui_dir, std::ostream& out,
                                 fs::path* found) {
    out << "path to app: " << ui_dir.string() << std::endl;
    const std::string sep(1, fs::path::preferred_separator);
    const std::string here = cwd.string();
    // Each candidate: the path as reported, and the path opened (the last one is relative
    // to the working folder).
    const fs::path relative = fs::path("cvi_core") / "ADCP" / kFileName;
    // An empty second path means that the reported path is also the one opened.
    const std::pair<fs::path, fs::path> candidates[] = {
        {here + sep + kFileName, {}},
        {ui_dir / "ADCP" / kFileName, {}},
        {fs::path("..") / ui_dir / "ADCP" / kFileName, {}},
        {ui_dir / "../cvi_core/ADCP" / kFileName, {}},
        {here + sep + ".." + sep + ".." + sep + ".." + sep + "ADCP" + sep + kFileName, {}},
        {relative, cwd / relative},
    };
    // A candidate that fails has already written its own message, so the search just goes on. A
    // null document is passed over silently.
    for (const auto& [shown, opened] : candidates) {
        auto json = read_candidate(opened.empty() ? shown : opened, shown, out);
        if (json) {
            out << "AdcpCommands.JSON found at: " << shown.string() << std::endl;
            // Written only on success; after a failed search the caller's path is unchanged.
            if (found) *found = shown;
            return json;
        }
    }
    return std::nullopt;
}

std::optional<AdcpJson> get_json() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // Without a readable working folder the search still runs, with paths relative to ".".
    if (ec) cwd = ".";
    return get_json(cwd, app_dir() / "Kelpra_view", std::cout);
}

}  // namespace kelpra
