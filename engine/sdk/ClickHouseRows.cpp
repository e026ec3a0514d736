/*
 * Turns a batch of events into the body and URL of a ClickHouse insert. Body writes one Row per
 * event, InsertUrl puts the query into the address, and IsTableName tells whether a name fits that
 * query unquoted.
 */
#include "engine/sdk/ClickHouseRows.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/UtcTime.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {
namespace {


nlohmann::ordered_json Row(const AnalyticsEvent& event, const EventContext& context) {
    // Two parallel arrays, matched by index: level=3 gives ["level"] and [3].
    nlohmann::ordered_json names = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array();
    for (const auto& [name, value] : event.parameters) {
        names.push_back(name);
        values.push_back(value);
    }
    // Whole seconds come from integer division: 86400999 ms gives 86400 s, and the date is taken
    // from the same seconds, so the two agree.
    return {{"event_id", event.id},
            {"install_id", context.installId},
            {"seq", event.seq},
            {"name", event.name},
            {"event_date", UtcText(static_cast<std::time_t>(event.timeMs / 1000), "%Y-%m-%d")},
            {"event_time", event.timeMs / 1000},
            {"time_ms", event.timeMs},
            {"param_names", names},
            {"param_values", values},
            {"app_version", context.appVersion}};
}

}  // namespace

std::string ClickHouseRows::Body(const std::vector<AnalyticsEvent>& events, const EventContext& context) {
    std::string body;
    for (const AnalyticsEvent& event : events) {
        // Names come from the game, but a bad byte must not make the whole batch unsendable for ever.
        body += Row(event, context).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // The dump has no line breaks of its own (those inside strings are escaped), so this
        // newline alone separates rows.
        body += '\n';
    }
    return body;
}

std::string ClickHouseRows::InsertUrl(const std::string& endpoint, const std::string& table) {
    // Trailing slashes go first, so "host//" still ends up as "host/?query=".
    std::string base = endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/?query=" + HttpClient::Escape("INSERT INTO " + table + " FORMAT JSONEachRow");
}

bool ClickHouseRows::IsTableName(const std::string& table) {
    // The whole text must match: "events" and "stats.events" pass; "", "1x" and "a.b.c" do not.
    static const std::regex name("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?");
    return std::regex_match(table, name);
}

}  // namespace engine::sdk
