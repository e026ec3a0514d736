// One write to the save: through our store, through the game's typed access, and as a raw SQLite upsert with
// the same settings, to see what the layer costs on top of the library. And a purchase (reward, price, bought
// flag) as one transaction of the game against three separate writes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "data/DatabaseManager.h"
#include "data/SaveTransaction.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "crushwell-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDirectory() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The save store in a fresh folder, or nothing (and the benchmark marked skipped) when it cannot be opened.
std::unique_ptr<engine::SettingsStore> OpenStore(const BenchDirectory& directory, benchmark::State& state) {
    auto opened = engine::SqliteSettingsStore::Open(directory.path());
    if (!opened) state.SkipWithError(opened.error.c_str());
    return std::move(opened.store);
}

void BM_SaveStoreWrite(benchmark::State& state) {
    BenchDirectory directory;
    auto store = OpenStore(directory, state);
    if (!store) return;
    long i = 0;
    for (auto _ : state) {
        if (!store->Set("Cash", std::to_string(++i))) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SaveStoreWrite);

void BM_DatabaseManagerSetDouble(benchmark::State& state) {
    BenchDirectory directory;
    auto store = OpenStore(directory, state);
    if (!store) return;
    engine::ScopedPrefs prefs(std::move(store));
    double cash = 0.0;
    for (auto _ : state) {
        cash += 0.25;
        if (!Keel::Database::DatabaseManager::SetDouble("Cash", cash)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_DatabaseManagerSetDouble);

// The three keys of a building purchase: written one by one (as before transactions), or as one batch.
void Purchase(bool asOneTransaction, long i) {
    using Keel::Database::DatabaseManager;
    std::optional<Keel::Database::SaveTransaction> purchase;
    if (asOneTransaction) purchase.emplace();
    DatabaseManager::SetDouble("Cash", static_cast<double>(i));
    DatabaseManager::SetDouble("Brick", static_cast<double>(-i));
    DatabaseManager::SetBool("Building_1_Variation_1_Purchased", i % 2 == 0);
    if (purchase) purchase->Commit();
}

void BM_PurchaseWrites(benchmark::State& state) {
    BenchDirectory directory;
    auto store = OpenStore(directory, state);
    if (!store) return;
    engine::ScopedPrefs prefs(std::move(store));
    long i = 0;
    for (auto _ : state) Purchase(state.range(0) == 1, ++i);
}
BENCHMARK(BM_PurchaseWrites)->ArgName("oneTransaction")->Arg(0)->Arg(1);

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_RawSqliteUpsert(benchmark::State& state) {
    BenchDirectory directory;
    sqlite3* db = nullptr;
    std::string file = (directory.path() / "save.db").string();
    sqlite3_stmt* upsert = nullptr;
    bool ready =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=NORMAL") &&
        Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr) == SQLITE_OK;
    if (!ready) state.SkipWithError(sqlite3_errmsg(db));
    long i = 0;
    for (auto _ : state) {
        if (!ready) break;
        std::string value = std::to_string(++i);
        sqlite3_bind_text(upsert, 1, "Cash", 4, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RawSqliteUpsert);

}  // namespace
