#include "engine/prefs/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "engine/core/UtcTime.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SaveWriteFailures.h"
#include "engine/prefs/SqliteJournalMode.h"
#include "engine/prefs/SqliteStatement.h"

namespace engine {
namespace fs = std::filesystem;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::Statement;
using sqlite::StatementUse;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelectValue = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs ORDER BY key";
// A batch takes the write lock at its start, so that it waits for another copy there and not half-way.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kJournalMode = kSqliteJournalMode;
constexpr const char* kRollback = "ROLLBACK";

// Files SQLite keeps beside the database. A leftover write-ahead log or journal of a damaged save must go
// with it: SQLite would otherwise replay it into the fresh save.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}


fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

struct SqliteSettingsStore::Impl {
    fs::path file;
    // Declared first so that it is closed after the statements are finalised.
    Connection connection;
    Statement select, upsert, remove, removeAll, selectAll, begin, commit, rollback;

    sqlite3* db() const { return connection.db; }
    std::string LastError() const { return sqlite3_errmsg(connection.db); }

    // Logs the failure and returns its message.
    std::string LogFailure(std::string_view action, std::string_view key) const {
        std::string message = Str("save ", Quoted(file), ": could not ", action);
        if (!key.empty()) message += Str(" '", key, "'");
        message += ": " + LastError();
        if ((sqlite3_errcode(connection.db) & 0xff) == SQLITE_BUSY)
            message += " (another program, perhaps another copy of the game, holds the save)";
        Log::Error(message);
        return message;
    }

    // A write that did not commit: the progress it carried is lost, which the run must not hide.
    void WriteFailed(std::string_view action, std::string_view key) const {
        SaveWriteFailures::Record(LogFailure(action, key));
    }

    // Runs a statement that changes the save; true when it committed.
    bool Change(sqlite3_stmt* stmt, std::string_view action, std::string_view key) {
        StatementUse use(stmt);
        if (sqlite3_step(stmt) == SQLITE_DONE) {
            // Outside a batch the change is committed now: where the files live only in memory (a browser's
            // page) they are copied to lasting storage after each commit.
            if (sqlite3_get_autocommit(db()) != 0) WebPage::SaveCommitted();
            return true;
        }
        WriteFailed(action, key);
        return false;
    }

    // Stores the value under the key, or deletes the key when there is no value.
    bool Write(std::string_view key, std::optional<std::string_view> value) {
        if (!value) {
            BindText(remove.stmt, 1, key);
            return Change(remove.stmt, "remove", key);
        }
        BindText(upsert.stmt, 1, key);
        BindText(upsert.stmt, 2, *value);
        return Change(upsert.stmt, "write", key);
    }
    bool Write(const SettingsChange& change) {
        return change.value ? Write(change.key, std::string_view(*change.value)) : Write(change.key, std::nullopt);
    }

    // Undoes an open batch. SQLite may have rolled it back already (a full disk, an I/O error), in which case
    // there is nothing left to undo.
    void Undo() {
        if (sqlite3_get_autocommit(db()) != 0) return;
        StatementUse use(rollback.stmt);
        if (sqlite3_step(rollback.stmt) != SQLITE_DONE) LogFailure("undo a part-written change", {});
    }
};

namespace {

enum class Outcome { Opened, Damaged, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Unusable;
    std::string problem;
    std::unique_ptr<SqliteSettingsStore::Impl> impl;
};

Attempt Failed(Outcome outcome, std::string problem) {
    return {outcome, std::move(problem), nullptr};
}

// Sorts a failure while opening into "the file is not a good save" (move it aside) and "the place cannot be
// used" (locked, unreadable, read-only: leave the file alone and report).
Attempt Classify(const SqliteSettingsStore::Impl& impl, int code, std::string_view doing) {
    std::string message = impl.LastError();
    if (IsDamage(code)) return Failed(Outcome::Damaged, message);
    std::string problem = Str("cannot use the save file ", Quoted(impl.file), " (", doing, "): ", message);
    if ((code & 0xff) == SQLITE_BUSY)
        problem += " (another program, perhaps another copy of the game, holds it)";
    return Failed(Outcome::Unusable, problem);
}

// Runs a statement to its end; the first column of the first row lands in firstValue.
int RunToEnd(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    Statement statement;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement.stmt, nullptr);
    if (code != SQLITE_OK) return code;
    bool first = true;
    while ((code = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
        if (first && firstValue != nullptr) *firstValue = ColumnText(statement.stmt, 0);
        first = false;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

Attempt CheckIntegrity(const SqliteSettingsStore::Impl& impl) {
    std::string verdict;
    int code = RunToEnd(impl.db(), "PRAGMA quick_check", &verdict);
    if (code != SQLITE_OK) return Classify(impl, code, "checking it");
    if (verdict != "ok") return Failed(Outcome::Damaged, "integrity check failed: " + verdict);
    return {Outcome::Opened, {}, nullptr};
}

Attempt Configure(const SqliteSettingsStore::Impl& impl) {
    std::string mode;
    int code = RunToEnd(impl.db(), (std::string("PRAGMA journal_mode=") + kJournalMode).c_str(), &mode);
    if (code != SQLITE_OK) return Classify(impl, code, "setting its journal");
    if (mode != kJournalMode)
        Log::Warning(Str("save ", Quoted(impl.file),
                         ": the file system does not allow the ", kJournalMode, " journal; using the ", mode,
                         " journal"));
    code = RunToEnd(impl.db(), "PRAGMA synchronous=NORMAL");
    if (code != SQLITE_OK) return Classify(impl, code, "setting its sync mode");
    code = RunToEnd(impl.db(), kCreateTable);
    // Fails plainly only when the name is taken by something else (a view, an index) of another program.
    if ((code & 0xff) == SQLITE_ERROR)
        return Failed(Outcome::Damaged, "no usable prefs table: " + impl.LastError());
    if (code != SQLITE_OK) return Classify(impl, code, "creating its table");
    return {Outcome::Opened, {}, nullptr};
}

Attempt PrepareStatements(SqliteSettingsStore::Impl& impl) {
    std::pair<Statement*, const char*> statements[] = {{&impl.select, kSelectValue},
                                                       {&impl.upsert, kUpsert},
                                                       {&impl.remove, kDelete},
                                                       {&impl.removeAll, kDeleteAll},
                                                       {&impl.selectAll, kSelectAll},
                                                       {&impl.begin, kBegin},
                                                       {&impl.commit, kCommit},
                                                       {&impl.rollback, kRollback}};
    for (auto& [statement, sql] : statements) {
        int code =
            sqlite3_prepare_v3(impl.db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->stmt, nullptr);
        // Our own fixed statements fail to compile only when the file holds some other "prefs" table.
        if ((code & 0xff) == SQLITE_ERROR)
            return Failed(Outcome::Damaged, "no usable prefs table: " + impl.LastError());
        if (code != SQLITE_OK) return Classify(impl, code, "preparing it");
    }
    return {Outcome::Opened, {}, nullptr};
}

Attempt TryOpen(const fs::path& file, std::chrono::milliseconds busyTimeout) {
    auto impl = std::make_unique<SqliteSettingsStore::Impl>();
    impl->file = file;
    int code = sqlite3_open_v2(file.c_str(), &impl->connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (impl->db() == nullptr)
        return Failed(Outcome::Unusable, "cannot open the save file " + Quoted(file) + ": out of memory");
    sqlite3_extended_result_codes(impl->db(), 1);
    if (code != SQLITE_OK) return Classify(*impl, code, "opening it");
    sqlite3_busy_timeout(impl->db(), static_cast<int>(busyTimeout.count()));
    // Until the file has passed its checks, closing must not checkpoint: that would fold a damaged save's
    // write-ahead log into it and delete the log, when it should go aside as it was found.
    sqlite3_db_config(impl->db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(impl->db(), "main") == 1)
        return Failed(Outcome::Unusable, "the save file " + Quoted(file) + " is read-only");
    for (auto step : {CheckIntegrity, Configure}) {
        Attempt attempt = step(*impl);
        if (attempt.outcome != Outcome::Opened) return attempt;
    }
    Attempt prepared = PrepareStatements(*impl);
    if (prepared.outcome != Outcome::Opened) return prepared;
    sqlite3_db_config(impl->db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Outcome::Opened, {}, std::move(impl)};
}

fs::path FreeAsideName(const fs::path& file) {
    std::string base = file.filename().string() + ".corrupt-" + UtcNowText("%Y%m%dT%H%M%SZ");
    fs::path candidate = file.parent_path() / base;
    std::error_code error;
    for (int n = 2; fs::exists(candidate, error) || fs::exists(WithSuffix(candidate, "-wal"), error); ++n)
        candidate = file.parent_path() / (base + "-" + std::to_string(n));
    return candidate;
}

// Moves the damaged save and its companion files aside; the new name, or an error text in `problem`.
fs::path MoveAside(const fs::path& file, std::string& problem) {
    fs::path aside = FreeAsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        problem = "could not move it to " + Quoted(aside) + ": " + error.message();
        return {};
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(companion, error)) continue;
        fs::rename(companion, WithSuffix(aside, suffix), error);
        if (error && !fs::remove(companion, error)) {
            problem = "could not move " + Quoted(companion) + " aside: " + error.message();
            return {};
        }
    }
    return aside;
}

SqliteSettingsStore::OpenResult OpenError(std::string error) {
    return {nullptr, std::move(error)};
}

}  // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const fs::path& dataDirectory,
                                                          std::chrono::milliseconds busyTimeout) {
    try {
        if (std::string problem = PrepareDataDirectory(dataDirectory); !problem.empty())
            return OpenError(problem);
        fs::path file = dataDirectory / kFileName;
        Attempt attempt = TryOpen(file, busyTimeout);
        if (attempt.outcome == Outcome::Damaged) {
            std::string reason = attempt.problem;
            attempt = {};  // closes the damaged file before it moves
            std::string problem;
            fs::path aside = MoveAside(file, problem);
            if (aside.empty())
                return OpenError("the save file " + Quoted(file) + " is damaged (" + reason + ") and " +
                                 problem);
            Log::Warning(Str("the save file ", Quoted(file), " was damaged (", reason, "); it was moved to ",
                             Quoted(aside), " and a fresh save was started"));
            attempt = TryOpen(file, busyTimeout);
            if (attempt.outcome == Outcome::Damaged)
                return OpenError("cannot start a fresh save file " + Quoted(file) + ": " + attempt.problem);
        }
        if (attempt.outcome != Outcome::Opened) return OpenError(attempt.problem);
        return {std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(std::move(attempt.impl))), {}};
    } catch (const std::exception& exception) {
        return OpenError("cannot open the save in " + Quoted(dataDirectory) + ": " + exception.what());
    }
}

SqliteSettingsStore::SqliteSettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;

const fs::path& SqliteSettingsStore::FilePath() const {
    return impl_->file;
}

std::optional<std::string> SqliteSettingsStore::Get(std::string_view key) const {
    sqlite3_stmt* stmt = impl_->select.stmt;
    StatementUse use(stmt);
    BindText(stmt, 1, key);
    int code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) return ColumnText(stmt, 0);
    if (code != SQLITE_DONE) impl_->LogFailure("read", key);
    return std::nullopt;
}

bool SqliteSettingsStore::Has(std::string_view key) const {
    return Get(key).has_value();
}

bool SqliteSettingsStore::Set(std::string_view key, std::string_view value) {
    return impl_->Write(key, value);
}

bool SqliteSettingsStore::Remove(std::string_view key) {
    return impl_->Write(key, std::nullopt);
}

bool SqliteSettingsStore::Apply(const std::vector<SettingsChange>& changes) {
    if (changes.empty()) return true;
    if (changes.size() == 1) return impl_->Write(changes.front());
    if (!impl_->Change(impl_->begin.stmt, "begin a change of several keys", changes.front().key)) return false;
    for (const SettingsChange& change : changes) {
        if (!impl_->Write(change)) {
            impl_->Undo();
            return false;
        }
    }
    if (impl_->Change(impl_->commit.stmt, "commit a change of several keys", changes.front().key)) return true;
    impl_->Undo();
    return false;
}

bool SqliteSettingsStore::Clear() {
    return impl_->Change(impl_->removeAll.stmt, "erase every key", {});
}

bool SqliteSettingsStore::Flush() {
    int code = sqlite3_wal_checkpoint_v2(impl_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    impl_->WriteFailed("flush", {});
    return false;
}

std::vector<SettingsEntry> SqliteSettingsStore::Entries() const {
    sqlite3_stmt* stmt = impl_->selectAll.stmt;
    StatementUse use(stmt);
    std::vector<SettingsEntry> entries;
    int code;
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW)
        entries.push_back({ColumnText(stmt, 0), ColumnText(stmt, 1)});
    if (code != SQLITE_DONE) impl_->LogFailure("list the keys", {});
    return entries;
}

}  // namespace engine
