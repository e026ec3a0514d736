#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/SettingsStore.h"

namespace engine {

// The player's save on disk: <data dir>/save.db, one SQLite table of text keys and values. Every write (a
// single key, or a batch through Apply) is its own committed transaction before the call returns, so killing
// the game at any moment loses no completed write. A file that is not a save, or fails its integrity check, is moved aside (save.db.corrupt-<time>)
// with a warning and a fresh save starts: a bad save never stops the game. Another running copy of the game
// may share the file; a write waits a moment for it before giving up with an error.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "save.db";

    struct OpenResult {
        std::unique_ptr<SqliteSettingsStore> store;  // null when the location cannot be used
        std::string error;                           // then: what went wrong, naming the path
        explicit operator bool() const { return store != nullptr; }
    };

    // How long a write waits for another copy of the game that holds the save's write lock. Its writes are
    // single small rows, so a lock held longer than this means the other side is stuck, not busy.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{3000};

    // Creates the directory (with its parents) when missing. Never throws: a location that cannot be used
    // (cannot be created, not a directory, not writable, the file locked or unreadable) comes back as an
    // error.
    static OpenResult Open(const std::filesystem::path& dataDirectory,
                           std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const override;
    bool Has(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Remove(std::string_view key) override;
    bool Clear() override;
    bool Apply(const std::vector<SettingsChange>& changes) override;
    bool Flush() override;
    std::vector<SettingsEntry> Entries() const override;

    const std::filesystem::path& FilePath() const;

    struct Impl;

private:
    explicit SqliteSettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
