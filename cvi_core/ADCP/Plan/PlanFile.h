#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "ADCP/Plan/Plan.h"
#include "ADCP/Plan/PlanRead.h"

namespace kelpra {

struct Setting;

// Plan files: a whole deployment as JSON, saved with the extension ".kelpra".
//
//   {"format": "kelpra-plan", "version": 1, "panel": {...}, "tabs": [{...}, ...]}
//
// The keys of "panel" and of each tab are the member names of PanelPlan and TabPlan (units
// in the names), the fifteen data output flags an object of named booleans under
// "output_flags".

inline constexpr const char* kPlanFormat = "kelpra-plan";
inline constexpr int kPlanVersion = 1;
inline constexpr const char* kPlanExtension = ".kelpra";
// Far beyond any plan or command file (16 tabs take about 40 KB): a larger file is not read.
inline constexpr long long kLargestPlanFileBytes = 4 * 1024 * 1024;

// The plan file text of `plan`: keys in a fixed order, two-blank indent, a final line break.
std::string write_plan(const Plan& plan);

// Reads a plan file's text, its settings as the catalogue describes them. The whole text is
// checked before a plan is returned: text that is not JSON (the error names line and column),
// not a Kelpra plan, of a newer version, with a missing key, a value of the wrong type, an
// unknown subsystem code or a value that no list holds gives an error in plain words (the
// setting by its label, the tab by its caption) and no plan. Numbers outside a setting's
// limits, or with more decimals than its box shows, are set as the box would set them and
// listed in the notice.
PlanReadResult read_plan(std::string_view text);

// The same without the text: the plan file's JSON document as write_plan writes it, and a
// document read as read_plan reads the text's. For an edit that changes a value of the file
// and reads it back, with no text written and parsed between.
// Errors and notices name the one tab of a part read for an edit `tab_named` (its name in the
// whole plan) when given.
nlohmann::ordered_json plan_document(const Plan& plan);
PlanReadResult read_plan_document(const nlohmann::json& doc, const std::string& tab_named = {});

// The value of `setting` in `panel` (a panel setting) or `tab` as a plan file writes it; null
// for a position that is not set.
nlohmann::ordered_json setting_json(const Setting& setting, const PanelPlan& panel,
                                    const TabPlan& tab);

// One member of a plan file read as read_plan reads it there: `part` (the panel and at most one
// tab, named `tab_named` when given) with the setting `key` of its tab, or of the panel without
// a tab, set to `value`, checked and kept within its limits as in a file, with the same error
// or notice. Absent when `key` is no setting of the catalogue or a nested one.
std::optional<PlanReadResult> read_plan_value(const Plan& part, std::string_view key,
                                              const nlohmann::json& value,
                                              const std::string& tab_named = {});

// Reads the file at `path`: a plan file when its name ends in ".kelpra" or its text starts
// with "{", otherwise a command file imported as import_command_file does. A file that cannot
// be read, that is no regular file (a pipe, a device, a folder: never opened, so nothing waits
// on it) or that is larger than any plan, gives an error.
PlanReadResult open_plan_file(const std::string& path);

// Reads `text` as open_plan_file reads a file's content: a plan file when `plan_name` (the
// file's name ends in ".kelpra") or the text starts with "{", otherwise a command file.
PlanReadResult read_plan_or_commands(std::string_view text, bool plan_name = false);

}  // namespace kelpra
