/*
 * Checks how analytics events become a ClickHouse insert: a body with one JSON object per line, an
 * address that carries the encoded statement, and the rule for table names. The functions are
 * static and work on strings, so no server is needed.
 */
#include "engine/sdk/ClickHouseRows.h"

#include <gtest/gtest.h>

using engine::sdk::AnalyticsEvent;
using engine::sdk::ClickHouseRows;

namespace {

TEST(ClickHouseRowsTest, EachEventIsOneJsonLineWithTheTablesColumns) {
    AnalyticsEvent event;
    event.seq = 7;
    event.id = "id-7";
    event.name = "level_up";
    event.parameters = {{"success", 1}, {"level", 4}};
    event.timeMs = 1798174800123;  // 2026-12-25 05:00:00.123 UTC
    AnalyticsEvent quoted = event;
    quoted.name = "say \"hi\"";
    const std::string body = ClickHouseRows::Body({event, quoted}, {"install-1", "0.1.0"});
    // The time is written three ways: 1798174800123 ms gives the UTC date, whole seconds with the
    // 123 ms dropped, and the full value. Parameters are split into two arrays whose positions
    // match.
    EXPECT_EQ(body.substr(0, body.find('\n')),
              R"({"event_id":"id-7","install_id":"install-1","seq":7,"name":"level_up","event_date":"2026-12-25",)"
              R"("event_time":1798174800,"time_ms":1798174800123,"param_names":["success","level"],)"
              R"("param_values":[1,4],"app_version":"0.1.0"})");
    EXPECT_NE(body.find(R"("name":"say \"hi\"")"), std::string::npos);
    // Two events give two line breaks, so the last row is ended by one too.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 2);
}

TEST(ClickHouseRowsTest, TheInsertGoesInTheQueryStringEncoded) {
    EXPECT_EQ(ClickHouseRows::InsertUrl("http://127.0.0.1:8123/", "crushwell.events"),
              "http://127.0.0.1:8123/?query=INSERT%20INTO%20crushwell.events%20FORMAT%20JSONEachRow");
}

TEST(ClickHouseRowsTest, OnlyPlainOrQualifiedNamesAreTables) {
    for (const char* good : {"events", "crushwell.events", "_t1"}) EXPECT_TRUE(ClickHouseRows::IsTableName(good)) << good;
    // A name may have one dot at most, with a non-empty part on each side, and may not start with
    // a digit.
    for (const char* bad : {"", "1events", "a.b.c", "events; DROP TABLE x", "a b", "events."})
        EXPECT_FALSE(ClickHouseRows::IsTableName(bad)) << bad;
}

}  // namespace
