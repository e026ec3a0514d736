/*
 * Exercises the SQLite settings store against real files, processes and locks. The tests reopen
 * saves, kill forked writers, damage the file, open places that cannot hold a save, and have
 * another process keep the write lock. Opening usually goes through a helper that reports the
 * error, after which entries, files on disk and captured log lines are compared. Where a child
 * process writes, the parent waits for it to end before it opens the save itself.
 */
#include "engine/prefs/SqliteSettingsStore.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A failed open is recorded as a non-fatal failure and the pointer is returned all the same, so
// callers assert that it is not null before they use it.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(
    const fs::path& directory,
    std::chrono::milliseconds busyTimeout = SqliteSettingsStore::kDefaultBusyTimeout) {
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(directory, busyTimeout);
    EXPECT_TRUE(opened) << opened.error;
    return std::move(opened.store);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The buffer takes its size from the file so that one read fills it. file_size throws when the
    // file is missing, which fails the calling test.
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Files in the directory whose names start with the prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& directory, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting puts a file moved aside before its own
    // companions, whose names are the same plus a suffix, so the first element is the main file.
    std::sort(found.begin(), found.end());
    return found;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    // Appends to the file name itself, where the / operator would add another path component.
    result += suffix;
    return result;
}

// A save with enough rows to span many pages, closed so that everything sits in the main file.
void WriteLargeSave(const fs::path& directory) {
    auto store = OpenOrFail(directory);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store->Set("key" + std::to_string(i), std::string(100, 'v')));
}

TEST(SqliteSettingsStore, KeepsValuesAcrossReopening) {
    testsupport::TempDir directory;
    {
        auto store = OpenOrFail(directory.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->FilePath(), directory / "save.db");
        ASSERT_TRUE(store->Set("CurrentLevel", "5"));
        ASSERT_TRUE(store->Set("Empty", ""));
        ASSERT_TRUE(store->Set("Removed", "soon gone"));
        ASSERT_TRUE(store->Remove("Removed"));
    }
    // The first store was destroyed at the end of the block, so these entries come from disk and
    // not from its memory.
    auto reopened = OpenOrFail(directory.path());
    ASSERT_NE(reopened, nullptr);
    std::vector<SettingsEntry> expected{{"CurrentLevel", "5"}, {"Empty", ""}};
    EXPECT_EQ(reopened->Entries(), expected);
}

TEST(SqliteSettingsStore, CreatesAMissingDataDirectoryWithItsParents) {
    testsupport::TempDir directory;
    fs::path nested = directory / "a" / "b" / "crushwell";
    auto store = OpenOrFail(nested);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Set("k", "v"));
    EXPECT_TRUE(fs::is_regular_file(nested / "save.db"));
}

TEST(SqliteSettingsStore, TwoCopiesOfTheGameShareOneSave) {
    testsupport::TempDir directory;
    auto first = OpenOrFail(directory.path());
    auto second = OpenOrFail(directory.path());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->Set("Cash", "10"));
    // Both stores stay open, so each read has to fetch what the other connection just wrote; a
    // value remembered from an earlier read would be stale.
    EXPECT_EQ(second->Get("Cash"), std::optional<std::string>("10"));
    ASSERT_TRUE(second->Set("Cash", "20"));
    EXPECT_EQ(first->Get("Cash"), std::optional<std::string>("20"));
}

// --- a kill at any moment loses no write that had returned
// ---------------------------------------------------

// Child side: writes numbered keys (and a running counter) and reports each write that returned through the
// pipe.
[[noreturn]] void WriteUntilKilled(const fs::path& directory, std::uint32_t first, int reportFd) {
    // Opened after the fork, because an SQLite connection must not be carried from a parent into
    // its child.
    auto opened = SqliteSettingsStore::Open(directory);
    // _exit skips the destructors and exit handlers copied from the parent, so the child does not
    // clean up the parent's temporary directory. The codes 2 to 4 tell which step failed.
    if (!opened) _exit(2);
    for (std::uint32_t i = first; i < first + 1'000'000; ++i) {
        std::string number = std::to_string(i);
        if (!opened.store->Set("key" + number, "value" + number)) _exit(3);
        if (!opened.store->Set("counter", number)) _exit(3);
        // Sent after both Set calls have returned, so an index in the pipe vouches for its key and
        // for a counter at least that high. Four bytes are below the pipe's atomic limit, so a
        // report is never split.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

// Starts a writer, kills it once it has reported `reportsBeforeKill` writes, and returns every index it
// reported.
std::vector<std::uint32_t> KillAWriterMidStream(const fs::path& directory, std::uint32_t first,
                                                int reportsBeforeKill) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        WriteUntilKilled(directory, first, pipeFds[1]);
    }
    // The parent must give up its copy of the write end, or the read loop would never see end of
    // file after the child dies and would hang.
    close(pipeFds[1]);
    std::vector<std::uint32_t> reported;
    std::uint32_t index = 0;
    bool killed = false;
    // Reports written before the kill stay readable in the pipe; the read ends when the child is gone.
    while (read(pipeFds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        reported.push_back(index);
        // The signal is sent once, but reading goes on: the writer may complete more writes before
        // it dies, and those count as returned too. The result can therefore hold more than
        // reportsBeforeKill indexes.
        if (!killed && static_cast<int>(reported.size()) == reportsBeforeKill) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    // Waits until the process is really gone, so the caller never opens the save beside a live
    // writer. The status then tells a kill from an early exit with an error code.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended early, status " << status;
    return reported;
}

TEST(SqliteSettingsStoreKill, EveryWriteThatReturnedSurvivesSigkill) {
    testsupport::TempDir directory;
    std::uint32_t next = 0;
    // Several rounds, each killed at a different point, on the same save.
    for (int reportsBeforeKill : {40, 150, 75, 300}) {
        SCOPED_TRACE(reportsBeforeKill);
        std::vector<std::uint32_t> reported = KillAWriterMidStream(directory.path(), next, reportsBeforeKill);
        ASSERT_GE(reported.size(), static_cast<size_t>(reportsBeforeKill));

        // Must exist before the store is opened, since a damaged save is reported during Open.
        testsupport::LogCapture log;
        auto store = OpenOrFail(directory.path());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Lines(LogLevel::Warning).empty()) << "the killed writer left a damaged save";
        for (std::uint32_t i : reported) {
            std::string number = std::to_string(i);
            ASSERT_EQ(store->Get("key" + number), std::optional<std::string>("value" + number))
                << "lost write " << i;
        }
        std::optional<std::string> counter = store->Get("counter");
        ASSERT_TRUE(counter.has_value());
        // The counter may be ahead of the last report, as the kill can land after Set returned but
        // before the report was written. Equality would fail at random.
        EXPECT_GE(std::stoul(*counter), reported.back());
        // The gap steps over an index that was stored but not reported, so rounds do not reuse
        // keys. If the last report was 45, key 46 may exist, and the next round starts at 1045.
        next = reported.back() + 1000;
    }
}

// Shared by the writer and the check: a save must hold this many entries or none.
constexpr int kBatchKeys = 300;

// Writes batches of the same keys, each batch holding one generation number in every key, until killed.
[[noreturn]] void ApplyBatchesUntilKilled(const fs::path& directory) {
    auto opened = SqliteSettingsStore::Open(directory);
    if (!opened) _exit(2);
    // Runs until the kill or a failed step. Generation 7 puts "7" under all the keys, so a save
    // that mixes "7" and "8" gives away a batch that was cut in two.
    for (std::uint32_t generation = 0;; ++generation) {
        std::vector<SettingsChange> batch;
        for (int key = 0; key < kBatchKeys; ++key) {
            batch.push_back({"k" + std::to_string(key), std::to_string(generation)});
        }
        if (!opened.store->Apply(batch)) _exit(3);
    }
}

TEST(SqliteSettingsStoreKill, ABatchKilledPartWayIsKeptWholeOrNotAtAll) {
    testsupport::TempDir directory;
    for (int millisecondsBeforeKill : {3, 20, 60, 11}) {
        SCOPED_TRACE(millisecondsBeforeKill);
        pid_t child = fork();
        if (child == 0) ApplyBatchesUntilKilled(directory.path());
        // The delay is not tied to the child's progress, so the kill may fall before the save
        // exists, between two batches or inside one.
        usleep(static_cast<useconds_t>(millisecondsBeforeKill) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended early, status " << status;

        auto store = OpenOrFail(directory.path());
        ASSERT_NE(store, nullptr);
        const std::vector<SettingsEntry> entries = store->Entries();
        // An empty save is possible when the child died before its first batch was committed. The
        // directory is kept between rounds, so the entries may also stem from an earlier round;
        // that is why the values are compared with each other and not with an expected generation.
        ASSERT_TRUE(entries.empty() || entries.size() == static_cast<std::size_t>(kBatchKeys)) << entries.size();
        for (const SettingsEntry& entry : entries) EXPECT_EQ(entry.value, entries.front().value) << entry.key;
    }
}

// --- a damaged save is moved aside and a fresh one starts
// ----------------------------------------------------

struct DamageCase {
    // Becomes part of the test's name, so it may hold just letters and digits, as GoogleTest
    // demands.
    const char* name;
    // Gets an empty directory and must leave a save.db in it, because the test reads that file
    // straight afterwards.
    std::function<void(const fs::path& directory)> damage;
};

class DamagedSave : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSave, IsMovedAsideAndAFreshSaveStarts) {
    testsupport::TempDir directory;
    GetParam().damage(directory.path());
    // Read before Open, which moves the file away and puts a fresh one under the same name.
    const std::string damagedBytes = ReadFile(directory / "save.db");

    testsupport::LogCapture log;
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(directory.path());
    ASSERT_TRUE(opened) << opened.error;

    // The fresh save works and holds nothing of the old one.
    EXPECT_TRUE(opened.store->Entries().empty());
    ASSERT_TRUE(opened.store->Set("CurrentLevel", "1"));
    EXPECT_EQ(opened.store->Get("CurrentLevel"), std::optional<std::string>("1"));

    // The old file is kept beside it, untouched.
    std::vector<fs::path> aside = FilesStartingWith(directory.path(), "save.db.corrupt-");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadFile(aside.front()), damagedBytes);

    std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    // One damaged save gives exactly one warning, and that line has to name both the original path
    // and the place it was moved to.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr((directory / "save.db").string()));
    EXPECT_THAT(warnings[0], HasSubstr(aside.front().string()));

    // Closed first so that the reopening starts from the files; it must find the new value and not
    // treat the fresh save as damaged.
    opened.store.reset();
    auto reopened = OpenOrFail(directory.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get("CurrentLevel"), std::optional<std::string>("1"));
}

const DamageCase kDamageCases[] = {
    {"Garbage", [](const fs::path& directory) { WriteFile(directory / "save.db", std::string(3000, '#')); }},
    {"ShortGarbage", [](const fs::path& directory) { WriteFile(directory / "save.db", "not a save"); }},
    {"Truncated",
     [](const fs::path& directory) {
         WriteLargeSave(directory);
         // Keeps the first half as it was, header included, so the damage does not show in the
         // file's opening bytes.
         fs::resize_file(directory / "save.db", fs::file_size(directory / "save.db") / 2);
     }},
    {"HeaderOverwritten",
     [](const fs::path& directory) {
         WriteLargeSave(directory);
         // Opening for both input and output keeps the content; output alone would truncate the
         // file and lose the rest of the save.
         std::fstream file(directory / "save.db", std::ios::binary | std::ios::in | std::ios::out);
         // Exactly 16 bytes, the length of the identifying string that starts an SQLite file, so
         // everything after it stays intact.
         file.write("definitely not!!", 16);
     }},
    {"PagesOverwritten",
     [](const fs::path& directory) {
         WriteLargeSave(directory);
         std::fstream file(directory / "save.db", std::ios::binary | std::ios::in | std::ios::out);
         // Leaves the first 4096 bytes alone and overwrites 12,288 bytes from there, up to offset
         // 16,384. The 2000 values of 100 bytes written before take at least 200,000 bytes, so the
         // noise falls inside the file.
         file.seekp(4096);
         std::string noise(3 * 4096, '\x5a');
         file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSave, ::testing::ValuesIn(kDamageCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SqliteSettingsStoreDamage, AStaleLogOfADamagedSaveGoesAsideWithIt) {
    testsupport::TempDir directory;
    WriteFile(directory / "save.db", std::string(3000, '#'));
    WriteFile(directory / "save.db-wal", std::string(5000, '%'));
    testsupport::LogCapture log;
    auto store = OpenOrFail(directory.path());
    ASSERT_NE(store, nullptr);
    // The damaged save, its log and (created by the check) its shared-memory index, all under one name.
    std::vector<fs::path> aside = FilesStartingWith(directory.path(), "save.db.corrupt-");
    ASSERT_GE(aside.size(), 2u);
    // SQLite finds a log by the database's name plus "-wal", so the two must keep matching names
    // after the move for the old pair to stay usable together.
    fs::path oldLog = WithSuffix(aside[0], "-wal");
    ASSERT_TRUE(fs::exists(oldLog));
    EXPECT_EQ(ReadFile(oldLog), std::string(5000, '%'));
    EXPECT_TRUE(store->Entries().empty()) << "the old log was replayed into the fresh save";
}

TEST(SqliteSettingsStoreDamage, ASecondDamageInTheSameSecondKeepsBothOldFiles) {
    testsupport::TempDir directory;
    // The second round writes over the fresh save that the first one left. The store from
    // OpenOrFail is a temporary that is destroyed at the end of its statement, so no connection is
    // open when that happens. The rounds follow closely, so names built from the time in seconds
    // alone could clash.
    for (char filler : {'#', '!'}) {
        WriteFile(directory / "save.db", std::string(3000, filler));
        testsupport::LogCapture log;
        ASSERT_NE(OpenOrFail(directory.path()), nullptr);
    }
    std::vector<fs::path> aside = FilesStartingWith(directory.path(), "save.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set, because the test does not depend on which of the two names sorts first.
    std::set<std::string> contents{ReadFile(aside[0]), ReadFile(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{std::string(3000, '#'), std::string(3000, '!')}));
}

// --- a place the save cannot live is reported, naming it
// -----------------------------------------------------

struct UnusableCase {
    const char* name;
    // Prepares the place under the temporary directory; returns the data directory to open and the path the
    // error must name.
    std::function<std::pair<fs::path, fs::path>(const fs::path& root)> prepare;
};

class UnusableLocation : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableLocation, GivesAnErrorNamingThePath) {
    testsupport::TempDir root;
    // The two paths can differ: when save.db is itself a directory, the root is opened but the
    // error must name the path of the save.
    auto [dataDirectory, named] = GetParam().prepare(root.path());
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(dataDirectory);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr(named.string()));
    EXPECT_TRUE(FilesStartingWith(root.path(), "save.db.corrupt-").empty())
        << "an unusable place is no damage";
}

const UnusableCase kUnusableCases[] = {
    {"UnderARegularFile",
     [](const fs::path& root) {
         // A regular file cannot have children, so the data directory below it cannot be created.
         WriteFile(root / "plain", "a file");
         return std::pair{root / "plain" / "crushwell", root / "plain" / "crushwell"};
     }},
    {"ARegularFile",
     [](const fs::path& root) {
         WriteFile(root / "plain", "a file");
         return std::pair{root / "plain", root / "plain"};
     }},
    {"SaveFileIsADirectory",
     [](const fs::path& root) {
         // Here the data directory is usable and just the save's own name is taken, by something
         // that is not a file.
         fs::create_directories(root / "save.db");
         return std::pair{root, root / "save.db"};
     }},
};

INSTANTIATE_TEST_SUITE_P(Places, UnusableLocation, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SqliteSettingsStoreLocation, NoDirectoryAtAllIsAnError) {
    // The braces make an empty path. With no path to name, the error has to mention the option
    // that sets one.
    SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open({});
    EXPECT_FALSE(opened);
    EXPECT_THAT(opened.error, HasSubstr("--data-dir"));
}

// --- another program holding the write lock ----------------------------------------------------------------

// Takes the save's write lock from another process the way SQLite itself does (a POSIX lock on the first lock
// byte of the shared-memory index, offset 120) and holds it until told to let go.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& sharedIndex) {
        if (pipe(ready_) != 0 || pipe(release_) != 0) return;
        // POSIX locks belong to a process and do not conflict within it, so a lock taken here
        // would not stop a store in this same process. Hence the child.
        child_ = fork();
        if (child_ == 0) HoldInChild(sharedIndex);
        // Without this close, a child that died before answering would leave the read below
        // waiting for good, since the parent itself would still hold a write end.
        close(ready_[1]);
        close(release_[0]);
        char answer = 0;
        // Blocks until the child has tried to lock, so locked() is settled when the constructor
        // returns. End of file instead of an answer counts as not locked.
        locked_ = read(ready_[0], &answer, 1) == 1 && answer == 'y';
    }
    ~WriteLockHolder() { Release(); }

    bool locked() const { return locked_; }
    void Release() {
        // Lets the destructor call this again after a test has already released the lock by hand.
        if (child_ <= 0) return;
        // Closing the last write end is the message to let go: the child's read returns 0 and it
        // exits, which drops its lock. Waiting for it afterwards means the lock is gone when
        // Release returns.
        close(release_[1]);
        close(ready_[0]);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    [[noreturn]] void HoldInChild(const fs::path& sharedIndex) {
        close(ready_[0]);
        // The child must close its inherited copy too, or its own read would never reach end of
        // file and Release would wait forever.
        close(release_[1]);
        // Opened without O_CREAT, so the index must already exist; the tests open a store and
        // write through it first.
        int fd = open(sharedIndex.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 120;
        lock.l_len = 1;
        // F_SETLK does not wait, so a lock held elsewhere gives 'n' at once instead of stalling
        // the constructor.
        char answer = (fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0) ? 'y' : 'n';
        if (write(ready_[1], &answer, 1) != 1) _exit(1);
        char ignored;
        // Nothing is ever written to this pipe, so the read just sleeps until the parent closes
        // its end.
        while (read(release_[0], &ignored, 1) > 0) {
        }
        _exit(0);
    }

    int ready_[2]{-1, -1};
    int release_[2]{-1, -1};
    pid_t child_ = -1;
    bool locked_ = false;
};

TEST(SqliteSettingsStoreBusy, AWriteThatCannotGetTheLockFailsLoudlyAndReadsGoOn) {
    testsupport::TempDir directory;
    // The lock is held through the whole failing write, so waiting longer would not help; 50
    // milliseconds keeps the test short.
    auto store = OpenOrFail(directory.path(), std::chrono::milliseconds(50));
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Set("Cash", "10"));

    WriteLockHolder holder(directory / "save.db-shm");
    ASSERT_TRUE(holder.locked());
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(store->Set("Cash", "20"));
        std::vector<std::string> errors = log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr((directory / "save.db").string()));
        EXPECT_THAT(errors[0], HasSubstr("Cash"));
    }
    // Checked while the other process still holds the lock: with a write-ahead log, readers do not
    // need the write lock, and the refused value must not show.
    EXPECT_EQ(store->Get("Cash"), std::optional<std::string>("10"));

    holder.Release();
    EXPECT_TRUE(store->Set("Cash", "20"));
    EXPECT_EQ(store->Get("Cash"), std::optional<std::string>("20"));
}

// A batch waits for the lock at its start: when it cannot get it, none of it is written.
TEST(SqliteSettingsStoreBusy, ABatchThatCannotGetTheLockKeepsNothingOfIt) {
    testsupport::TempDir directory;
    auto store = OpenOrFail(directory.path(), std::chrono::milliseconds(50));
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Apply({{"Cash", "10"}, {"Brick", "5"}}));

    WriteLockHolder holder(directory / "save.db-shm");
    ASSERT_TRUE(holder.locked());
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(store->Apply({{"Cash", "70"}, {"Brick", "0"}, {"Building_1_Variation_1_Purchased", "1"}}));
        EXPECT_FALSE(log.Lines(LogLevel::Error).empty());
    }
    holder.Release();
    // The values of the first batch, sorted by key. The new Building key is missing as well, so
    // the refused batch left no trace.
    std::vector<SettingsEntry> expected{{"Brick", "5"}, {"Cash", "10"}};
    EXPECT_EQ(store->Entries(), expected);
    EXPECT_TRUE(store->Apply({{"Cash", "70"}, {"Brick", "0"}}));
    EXPECT_EQ(store->Get("Cash"), std::optional<std::string>("70"));
}

}  // namespace
}  // namespace engine
