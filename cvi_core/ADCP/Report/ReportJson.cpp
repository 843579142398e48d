/*
 * Builds one JSON object from a Report in a single pass, with small helpers for the rows and the
 * tone, and prints it as indented text whose keys keep the order in which they are written here.
 */
#include "ADCP/Report/ReportJson.h"

#include <nlohmann/json.hpp>

namespace kelpra {

namespace {

using Json = nlohmann::ordered_json;

Json rows_json(const std::vector<ReportRow>& rows) {
    // Starting from an array makes an empty list print as [] instead of null. A pair of two
    // strings becomes a two-element array, so repeated names are kept.
    Json out = Json::array();
    for (const ReportRow& r : rows) out.push_back({r.name, r.value});
    return out;
}

const char* tone_name(ReportTone tone) {
    switch (tone) {
        case ReportTone::Caution:
            return "caution";
        case ReportTone::Warning:
            return "warning";
        case ReportTone::Plain:
            break;
    }
    // A tone added to the enum without a case above also prints as "plain".
    return "plain";
}

}  // namespace

std::string report_json(const Report& r) {
    Json tabs = Json::array();
    for (const ReportTab& t : r.tabs) {
        tabs.push_back({{"label", t.label},
                        {"settings", rows_json(t.settings)},
                        {"predictions", rows_json(t.predictions)},
                        {"summary", t.summary},
                        {"warnings", t.warnings},
                        {"energy", rows_json(t.energy)}});
    }
    const Json out = {{"title", r.title},
                      {"date", r.date},
                      {"plan_file", r.plan_file},
                      {"facts", rows_json(r.facts)},
                      {"verdict", r.verdict},
                      {"verdict_tone", tone_name(r.verdict_tone)},
                      {"reserve", r.reserve},
                      {"turns", r.turns},
                      {"derating", r.derating},
                      {"subsystems",
                       {{"columns", r.subsystems.columns},
                        {"rows", r.subsystems.rows},
                        {"totals", r.subsystems.totals}}},
                      {"warnings", r.warnings},
                      {"notes", r.notes},
                      {"deployment", rows_json(r.deployment)},
                      {"totals", rows_json(r.totals)},
                      {"tabs", tabs},
                      {"command_lines", r.command_lines}};
    // Letters beyond ASCII, such as the degree sign, stay as UTF-8. Bytes that are not valid
    // UTF-8, which a file name or notes may hold, become replacement characters; the default
    // handler would throw.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace kelpra
