// The game's analytics end to end: a real ClickHouse server on loopback, the game run as a program pointed at
// it, and the rows it ends up with.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Value.h"
#include "engine/sdk/EventQueue.h"
#include "support/BackgroundProcess.h"
#include "support/ClickHouseServer.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

using testsupport::ClickHouseServer;
using testsupport::TempDir;
using Names = std::vector<std::string>;

namespace {

// Passed to the game as an argument and used in the queries below, so it must name the table that
// the documented statements create.
constexpr const char* kTable = "crushwell.events";

// The table as docs/analytics.md gives it, so the documented statements are the tested ones.
std::vector<std::string> DocumentedDdl() {
    std::ifstream in(std::string(CRUSHWELL_SOURCE_DIR) + "/docs/analytics.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::size_t start = doc.find("```sql\n");
    // The 7 is the length of the opening fence with its newline. If that fence is missing, the sum
    // wraps round harmlessly and the check below throws before the offsets are used.
    const std::size_t end = doc.find("```", start + 7);
    if (start == std::string::npos || end == std::string::npos) throw std::runtime_error("no sql block in the docs");
    std::vector<std::string> statements;
    std::stringstream block(doc.substr(start + 7, end - start - 7));
    std::string statement;
    // Splits at each semicolon, so a documented statement must not contain one itself. The blank
    // rest after the last semicolon is dropped.
    while (std::getline(block, statement, ';')) {
        if (statement.find_first_not_of(" \n") != std::string::npos) statements.push_back(statement);
    }
    return statements;
}

// Reads the whole file anew on each call, so it can poll a log that is still growing. A file that
// does not exist yet counts as not having the text.
bool FileHas(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str().find(text) != std::string::npos;
}

struct Row {
    std::int64_t seq = 0;
    std::string id;
    std::string event;  // name(param=value,...)
};

// Each test gets its own server and data directory. Runs within a test share that directory, so
// the save and the event queue carry over from one run to the next.
class AnalyticsUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto program = ClickHouseServer::Program();
        // Skipping in SetUp also keeps the test body from running, so the null server is never
        // used.
        if (!program) GTEST_SKIP() << "clickhouse-server is not installed (scripts/setup installs it)";
        server = std::make_unique<ClickHouseServer>(*program);
        for (const std::string& statement : DocumentedDdl()) server->Query(statement);
    }

    std::vector<std::string> GameArguments(const std::string& levels, bool offline) const {
        std::vector<std::string> arguments = {"--headless", "--autoplay", "--levels", levels, "--data-dir", data.str(),
                                              "--analytics-url", server->url(), "--analytics-table", kTable,
                                              "--report", (data / "report.json").string()};
        if (offline) arguments.push_back("--offline");
        return arguments;
    }
    engine::Value Play(const std::string& levels, bool offline = false) const {
        auto result = testsupport::RunProcess(testsupport::GameExecutable(), GameArguments(levels, offline));
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // recorded here and the report is still read.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::ifstream in(data / "report.json");
        std::stringstream text;
        text << in.rdbuf();
        return engine::Value::Parse(text.str(), "report.json");
    }
    static std::int64_t Figure(const engine::Value& report, const char* name) {
        // Both lookups are dereferenced unchecked: the report must have an analytics section with
        // this figure.
        return report.find("analytics")->find(name)->asInteger();
    }

    // Every row, duplicates merged (FINAL), in sequence order.
    std::vector<Row> Rows() const {
        // TabSeparated escapes tabs and newlines inside values, so splitting at the raw ones below
        // keeps the four fields intact.
        const std::string text = server->Query(
            std::string("SELECT seq, event_id, name, arrayStringConcat(arrayMap((k, v) -> concat(k, '=', toString(v)), "
                        "param_names, param_values), ',') FROM ") +
            kTable + " FINAL ORDER BY seq FORMAT TabSeparated");
        std::vector<Row> rows;
        std::stringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::stringstream fields(line);
            std::string seq, id, name, parameters;
            std::getline(fields, seq, '\t');
            std::getline(fields, id, '\t');
            std::getline(fields, name, '\t');
            std::getline(fields, parameters, '\t');
            // Name and parameters become one string for easy comparison: level_start with level=3
            // gives level_start(level=3), while an event without parameters stays a bare name.
            rows.push_back({std::stoll(seq), id, parameters.empty() ? name : name + "(" + parameters + ")"});
        }
        return rows;
    }
    std::int64_t RawRowCount() const {
        // Without FINAL, a second copy that the store has not merged yet is counted too. Comparing
        // this with the size of Rows() reveals repeated sends.
        return std::stoll(server->Query(std::string("SELECT count() FROM ") + kTable));
    }

    // Each event once, numbered 1, 2, 3... with nothing missing between.
    static void ExpectEveryEventOnceInOrder(const std::vector<Row>& rows) {
        std::set<std::string> ids;
        // An empty list passes, so the callers also check which events arrived.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].seq, static_cast<std::int64_t>(i + 1)) << "a gap or a repeat before " << rows[i].event;
            EXPECT_TRUE(ids.insert(rows[i].id).second) << "id " << rows[i].id << " twice";
        }
    }
    static Names LevelEvents(const std::vector<Row>& rows) {
        Names names;
        for (const Row& row : rows) {
            // rfind with position 0 matches only at the start of the name. The two spellings cover
            // level_start and level_up as well as LevelStart_1 and LevelComplete_1.
            if (row.event.rfind("level_", 0) == 0 || row.event.rfind("Level", 0) == 0) names.push_back(row.event);
        }
        return names;
    }

    std::unique_ptr<ClickHouseServer> server;
    TempDir data;
};

std::int64_t Count(const std::vector<Row>& rows, const std::string& event) {
    // Compares the whole string, so a bare name counts only events sent without parameters.
    return std::count_if(rows.begin(), rows.end(), [&](const Row& row) { return row.event == event; });
}

Names LevelsStartedAndCompleted(int levels) {
    Names names;
    for (int n = 1; n <= levels; ++n) {
        const std::string level = std::to_string(n);
        // Four events per level in the order they must arrive, so three levels give twelve names.
        // The parameters must keep this order too, success before level.
        names.insert(names.end(), {"level_start(level=" + level + ")", "LevelStart_" + level,
                                   "level_up(success=1,level=" + level + ")", "LevelComplete_" + level});
    }
    return names;
}

TEST_F(AnalyticsUploadTest, ThreeAutoplayedLevelsReachTheStoreInOrderEachEventOnce) {
    const engine::Value report = Play("3");
    const std::vector<Row> rows = Rows();
    EXPECT_EQ(LevelEvents(rows), LevelsStartedAndCompleted(3));
    ExpectEveryEventOnceInOrder(rows);
    EXPECT_EQ(RawRowCount(), static_cast<std::int64_t>(rows.size()));  // nothing was sent twice
    EXPECT_EQ(Figure(report, "queued"), 0);
    // The game's own figure must agree with the store: nothing left in the queue, and as many
    // events sent as there are distinct rows.
    EXPECT_EQ(Figure(report, "sent"), static_cast<std::int64_t>(rows.size()));
    // The bot watches every full-screen advert to its end: each one shown is in the store once.
    const engine::Value* shown = report.find("adverts_shown_by_format");
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->find("rewarded")->asInteger(), 0) << "the run proves nothing about advert events";
    EXPECT_EQ(Count(rows, "rv_watched"), shown->find("rewarded")->asInteger());
    EXPECT_EQ(Count(rows, "inter_watched"), shown->find("interstitial")->asInteger());
}

TEST_F(AnalyticsUploadTest, AfterAKillMidRunEveryQueuedEventArrivesWithTheNextRunAndNoneTwice) {
    {
        // Killed as soon as it says it logged the first completion: its last events are still queued then.
        std::vector<std::string> arguments = GameArguments("3", false);
        arguments.insert(arguments.end(), {"--log-level", "info"});
        const std::string log = (data / "game.log").string();
        testsupport::BackgroundProcess game(testsupport::GameExecutable(), arguments, log);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Polls every 2 ms to kill the game soon after the line appears, while events are still
        // waiting. The loop also ends if the game exits or 120 s pass; the assertion below catches
        // the exit.
        while (!FileHas(log, "## LevelComplete_1") && game.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(game.running()) << "the game ended before it could be killed";
        // SIGKILL cannot be handled, so the game gets no chance to send or save anything on its
        // way out. What survives is what the queue file already held.
        game.Stop(SIGKILL);
    }
    std::set<std::string> queuedAtTheKill;
    {
        // The queue is opened in its own block, so this test lets go of it before the next run
        // uses the same file.
        auto opened = engine::sdk::EventQueue::Open(data / engine::sdk::EventQueue::kFileName);
        ASSERT_TRUE(opened.queue) << opened.error;
        for (const auto& event : opened.queue->Oldest(100000)) queuedAtTheKill.insert(event.id);
    }
    EXPECT_FALSE(queuedAtTheKill.empty()) << "the kill came when nothing was waiting: it proves nothing";
    const engine::Value report = Play("1");
    EXPECT_EQ(Figure(report, "queued"), 0);
    const std::vector<Row> rows = Rows();
    ExpectEveryEventOnceInOrder(rows);
    std::set<std::string> stored;
    for (const Row& row : rows) stored.insert(row.id);
    // Checks by id and not by name, since a restarted level can log the same event again under a
    // new id.
    for (const std::string& id : queuedAtTheKill) EXPECT_TRUE(stored.count(id)) << "event " << id << " was lost";
    // The first run completed level 1; the restart plays on from level 2 (its start may come twice, with two ids).
    const Names levels = LevelEvents(rows);
    // Must be fatal: the next line reads four elements from the front.
    ASSERT_GE(levels.size(), 4u);
    EXPECT_EQ(Names(levels.begin(), levels.begin() + 4), LevelsStartedAndCompleted(1));
    EXPECT_EQ(levels.back(), "LevelComplete_2");
}

TEST_F(AnalyticsUploadTest, OfflineTheEventsWaitAndTheNextOnlineRunSendsThem) {
    const engine::Value offline = Play("1", true);
    EXPECT_EQ(Figure(offline, "sent"), 0);
    EXPECT_GT(Figure(offline, "queued"), 0);
    // Asks the store itself, so the claim that nothing was sent does not rest on the game's report
    // alone.
    EXPECT_EQ(RawRowCount(), 0);
    const engine::Value online = Play("1");
    EXPECT_EQ(Figure(online, "queued"), 0);
    const std::vector<Row> rows = Rows();
    // The online run plays level 2, because the offline run saved its progress. Its events must
    // come after the waiting ones from level 1, with the numbering carrying on across both runs.
    EXPECT_EQ(LevelEvents(rows), LevelsStartedAndCompleted(2));
    ExpectEveryEventOnceInOrder(rows);
}

}  // namespace
