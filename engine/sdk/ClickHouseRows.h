#pragma once
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsEvent.h"

namespace engine::sdk {

// What travels with every event of a run besides the event itself.
struct EventContext {
    std::string installId;
    std::string appVersion;
};

// The body and address of a ClickHouse HTTP insert: one JSON object per line (JSONEachRow) into the events
// table, whose columns docs/analytics.md gives. Dates are UTC.
class ClickHouseRows {
public:
    static std::string Body(const std::vector<AnalyticsEvent>& events, const EventContext& context);
    // endpoint + "/?query=INSERT INTO <table> FORMAT JSONEachRow", the query percent-encoded.
    static std::string InsertUrl(const std::string& endpoint, const std::string& table);
    // Whether `table` is a plain or database-qualified table name; the name goes into a query as it is.
    static bool IsTableName(const std::string& table);
};

}  // namespace engine::sdk
