/*
 * Stores events in SQLite and hands them back oldest first. Open and InMemory share one path:
 * Connect opens the database and makes the tables, then Prepare compiles the statements and
 * settles the install id, and a queue that fails either step is not handed out. From then on the
 * game's and the uploader's calls share one connection and one set of prepared statements, which
 * carry bindings and a cursor, so mutex_ is held while they are in use.
 */
#include "engine/sdk/EventQueue.h"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"
#include "engine/prefs/SqliteJournalMode.h"
#include "engine/prefs/SqliteStatement.h"
#include "engine/sdk/Uuid.h"

namespace engine::sdk {
namespace fs = std::filesystem;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Statement;
using sqlite::StatementUse;

namespace {

// AUTOINCREMENT keeps SQLite from reusing a number after the table has been emptied; without it
// one number could name two different events.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL, params TEXT NOT NULL, time_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
constexpr const char* kInsert = "INSERT INTO events(id, name, params, time_ms) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kTrim = "DELETE FROM events WHERE seq <= ?1";
// The count is kept as text, hence the casts: a stored "5" with 2 more dropped becomes 7. The
// first drop creates the row.
constexpr const char* kAddDropped =
    "INSERT INTO meta(key, value) VALUES('dropped', ?1) "
    "ON CONFLICT(key) DO UPDATE SET value = CAST(value AS INTEGER) + CAST(excluded.value AS INTEGER)";
constexpr const char* kOldest = "SELECT seq, id, name, params, time_ms FROM events ORDER BY seq LIMIT ?1";
constexpr const char* kRemove = "DELETE FROM events WHERE seq BETWEEN ?1 AND ?2";
constexpr const char* kCount = "SELECT COUNT(*) FROM events";
constexpr const char* kMetaValue = "SELECT value FROM meta WHERE key = ?1";
// OR IGNORE leaves a value that is already there untouched, which is what makes the install id
// permanent.
constexpr const char* kSetMeta = "INSERT OR IGNORE INTO meta(key, value) VALUES(?1, ?2)";

// Gives text such as [["level",3]]. A list of pairs keeps the order and any repeated names, which
// a JSON object would not.
std::string EncodeParameters(const std::vector<EventParameter>& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : parameters) list.push_back({name, value});
    return list.dump();
}

std::vector<EventParameter> DecodeParameters(const std::string& text) {
    std::vector<EventParameter> parameters;
    // With exceptions off, unreadable text parses to a discarded value, which is not an array, so
    // the event comes back without parameters. Below, a malformed pair is skipped and the others
    // are kept.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return parameters;
    for (const auto& pair : list) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_number_integer())
            parameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::int64_t>());
    }
    return parameters;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}


}  // namespace

struct EventQueue::Impl {
    sqlite3* db = nullptr;
    Statement insert, trim, addDropped, oldest, remove, count, metaValue, setMeta, begin, commit, rollback;
    // Statements are finalised before the connection closes. Finalising null does nothing, so this
    // also works when Connect or Prepare stopped halfway.
    ~Impl() {
        for (Statement* s : {&insert, &trim, &addDropped, &oldest, &remove, &count, &metaValue, &setMeta, &begin,
                             &commit, &rollback}) {
            sqlite3_finalize(s->stmt);
            s->stmt = nullptr;
        }
        sqlite3_close_v2(db);
    }
    std::string Error() const { return sqlite3_errmsg(db); }
    bool Run(sqlite3_stmt* stmt) {
        StatementUse use(stmt);
        const int code = sqlite3_step(stmt);
        return code == SQLITE_DONE || code == SQLITE_ROW;
    }
    // Takes no lock itself: the caller holds mutex_ or, like Prepare, runs before the queue is
    // shared. A missing key gives an empty string.
    std::string Meta(const std::string& key) {
        StatementUse use(metaValue.stmt);
        BindText(metaValue.stmt, 1, key);
        return sqlite3_step(metaValue.stmt) == SQLITE_ROW ? ColumnText(metaValue.stmt, 0) : std::string();
    }
};

namespace {

// Opens the file and makes the tables; the problem (empty when none) and whether the file is damaged.
std::unique_ptr<EventQueue::Impl> Connect(const std::string& location, std::string& problem, bool& damaged) {
    auto impl = std::make_unique<EventQueue::Impl>();
    damaged = false;
    // SQLite normally returns a handle even when opening fails, so the error text can still be
    // read below; impl closes it on return. A file that is no database tends to show up at the
    // first SQL, not here.
    int code = sqlite3_open_v2(location.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        // Waits up to 2 seconds for another connection's lock before reporting the database as
        // busy.
        sqlite3_busy_timeout(impl->db, 2000);
        const std::string pragmas = std::string("PRAGMA journal_mode=") + kSqliteJournalMode + "; PRAGMA synchronous=NORMAL;";
        code = sqlite3_exec(impl->db, pragmas.c_str(), nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(impl->db, kSchema, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return impl;
    // An extended code keeps its primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    // Other failures, such as a missing directory, leave this false, so Open does not move the
    // file.
    damaged = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
    problem = "analytics queue '" + location + "': " + (impl->db ? impl->Error() : "cannot open");
    return nullptr;
}

void MoveAside(const fs::path& file) {
    std::error_code error;
    const std::string suffix = ".corrupt-" + UtcNowText("%Y%m%dT%H%M%SZ");
    // A failed rename is not reported here; Open's second Connect then meets the same file and
    // returns its problem.
    fs::rename(file, fs::path(file.string() + suffix), error);
    // The old write-ahead log must not stay beside the fresh database, which uses the same
    // companion names.
    for (const char* companion : {"-wal", "-shm"}) fs::remove(fs::path(file.string() + companion), error);
}

}  // namespace

EventQueue::EventQueue(std::unique_ptr<Impl> impl, std::string location, std::int64_t capacity)
    : impl_(std::move(impl)), location_(std::move(location)), capacity_(capacity < 1 ? 1 : capacity) {}

EventQueue::~EventQueue() = default;

EventQueue::OpenResult EventQueue::Open(const fs::path& file, std::int64_t capacity) {
    OpenResult result;
    std::string problem;
    bool damaged = false;
    auto impl = Connect(file.string(), problem, damaged);
    if (!impl && damaged) {
        Log::Warning(problem + "; it is moved aside and a fresh queue starts (its events are lost)");
        MoveAside(file);
        impl = Connect(file.string(), problem, damaged);
    }
    if (!impl) {
        result.error = problem;
        return result;
    }
    std::unique_ptr<EventQueue> queue(new EventQueue(std::move(impl), file.string(), capacity));
    if (!queue->Prepare(result.error)) return result;
    result.queue = std::move(queue);
    return result;
}

std::unique_ptr<EventQueue> EventQueue::InMemory(std::int64_t capacity) {
    std::string problem;
    bool damaged = false;
    auto impl = Connect(":memory:", problem, damaged);
    // There is nothing further to fall back on, so this throws where Open returns an error.
    if (!impl) throw std::runtime_error(problem);
    std::unique_ptr<EventQueue> queue(new EventQueue(std::move(impl), ":memory:", capacity));
    if (!queue->Prepare(problem)) throw std::runtime_error(problem);
    return queue;
}

bool EventQueue::Prepare(std::string& error) {
    sqlite3* db = impl_->db;
    const std::pair<Statement*, const char*> statements[] = {
        {&impl_->insert, kInsert},       {&impl_->trim, kTrim},         {&impl_->addDropped, kAddDropped},
        {&impl_->oldest, kOldest},       {&impl_->remove, kRemove},     {&impl_->count, kCount},
        {&impl_->metaValue, kMetaValue}, {&impl_->setMeta, kSetMeta},   {&impl_->begin, "BEGIN IMMEDIATE"},
        {&impl_->commit, "COMMIT"},      {&impl_->rollback, "ROLLBACK"}};
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement->stmt, nullptr) != SQLITE_OK) {
            error = "analytics queue '" + location_ + "': " + impl_->Error();
            return false;
        }
    }
    {
        StatementUse use(impl_->setMeta.stmt);
        BindText(impl_->setMeta.stmt, 1, "install_id");
        // A new id is made at every open but is kept only by a file that has none; the id is
        // therefore read back from the table below.
        const std::string installId = NewUuid();
        BindText(impl_->setMeta.stmt, 2, installId);
        sqlite3_step(impl_->setMeta.stmt);
    }
    installId_ = impl_->Meta("install_id");
    if (installId_.empty()) {
        error = "analytics queue '" + location_ + "': cannot keep the install id: " + impl_->Error();
        return false;
    }
    return true;
}

bool EventQueue::Append(AnalyticsEvent& event) {
    // The id and time stay in the caller's event even when storing fails, so a repeated Append
    // carries the same ones.
    if (event.id.empty()) event.id = NewUuid();
    if (event.timeMs == 0) event.timeMs = NowMs();
    std::lock_guard lock(mutex_);
    Impl& db = *impl_;
    // BEGIN IMMEDIATE takes the write lock up front, so a busy database fails here before anything
    // has changed. The insert, the trim and the dropped count then commit together or not at all.
    if (!db.Run(db.begin.stmt)) {
        Log::Error("analytics queue '" + location_ + "': cannot store event '" + event.name + "': " + db.Error());
        return false;
    }
    bool stored = false;
    {
        StatementUse use(db.insert.stmt);
        BindText(db.insert.stmt, 1, event.id);
        BindText(db.insert.stmt, 2, event.name);
        const std::string parameters = EncodeParameters(event.parameters);
        BindText(db.insert.stmt, 3, parameters);
        sqlite3_bind_int64(db.insert.stmt, 4, event.timeMs);
        // An id that is already queued breaks the UNIQUE rule, so the event is refused and the
        // transaction rolled back.
        stored = sqlite3_step(db.insert.stmt) == SQLITE_DONE;
    }
    if (stored) {
        event.seq = sqlite3_last_insert_rowid(db.db);
        // The queued events are one unbroken run of numbers, so everything at or below this one is past the cap.
        StatementUse use(db.trim.stmt);
        // With a capacity of 3 and new number 5, everything up to 2 goes and 3, 4 and 5 stay.
        // While the numbers are still within the capacity the bound is 0 or less and matches
        // nothing.
        sqlite3_bind_int64(db.trim.stmt, 1, event.seq - capacity_);
        stored = sqlite3_step(db.trim.stmt) == SQLITE_DONE;
    }
    // This is still the trim's row count; it must be read before the next statement runs, because
    // addDropped replaces it with its own.
    if (stored && sqlite3_changes(db.db) > 0) {
        StatementUse use(db.addDropped.stmt);
        const std::string dropped = std::to_string(sqlite3_changes(db.db));
        BindText(db.addDropped.stmt, 1, dropped);
        stored = sqlite3_step(db.addDropped.stmt) == SQLITE_DONE;
    }
    if (stored && db.Run(db.commit.stmt)) return true;
    Log::Error("analytics queue '" + location_ + "': cannot store event '" + event.name + "': " + db.Error());
    // Some errors make SQLite roll back by itself. Autocommit is then on again, and another
    // ROLLBACK would fail.
    if (sqlite3_get_autocommit(db.db) == 0) db.Run(db.rollback.stmt);
    return false;
}

std::vector<AnalyticsEvent> EventQueue::Oldest(std::size_t count) const {
    std::vector<AnalyticsEvent> events;
    // Raw parameter texts, index for index with events, so that decoding can wait until the lock
    // is released.
    std::vector<std::string> parameters;
    {
        std::lock_guard lock(mutex_);
        sqlite3_stmt* stmt = impl_->oldest.stmt;
        StatementUse use(stmt);
        sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(count));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            AnalyticsEvent event;
            event.seq = sqlite3_column_int64(stmt, 0);
            event.id = ColumnText(stmt, 1);
            event.name = ColumnText(stmt, 2);
            parameters.push_back(ColumnText(stmt, 3));
            event.timeMs = sqlite3_column_int64(stmt, 4);
            events.push_back(std::move(event));
        }
    }
    // Decoded outside the lock: the game's thread may be waiting to append meanwhile.
    for (std::size_t i = 0; i < events.size(); ++i) events[i].parameters = DecodeParameters(parameters[i]);
    return events;
}

bool EventQueue::RemoveThrough(std::int64_t firstSeq, std::int64_t lastSeq) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = impl_->remove.stmt;
    StatementUse use(stmt);
    // Events trimmed since the batch was read no longer match, and that still counts as success.
    sqlite3_bind_int64(stmt, 1, firstSeq);
    sqlite3_bind_int64(stmt, 2, lastSeq);
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    Log::Error("analytics queue '" + location_ + "': cannot remove sent events: " + impl_->Error());
    return false;
}

std::int64_t EventQueue::Pending() const {
    std::lock_guard lock(mutex_);
    StatementUse use(impl_->count.stmt);
    // A count that cannot be read is reported as 0, the same as an empty queue.
    return sqlite3_step(impl_->count.stmt) == SQLITE_ROW ? sqlite3_column_int64(impl_->count.stmt, 0) : 0;
}

std::int64_t EventQueue::Dropped() const {
    std::lock_guard lock(mutex_);
    const std::string text = impl_->Meta("dropped");
    std::int64_t dropped = 0;
    // Before the first drop the text is empty; from_chars then leaves the 0 in place.
    std::from_chars(text.data(), text.data() + text.size(), dropped);
    return dropped;
}

}  // namespace engine::sdk
