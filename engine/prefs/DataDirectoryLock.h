#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps a second copy of the game off a data directory while one runs: both would write the same save and
// each would silently undo the other's progress. The lock is an advisory lock on <data dir>/crushwell.lock,
// held while this object lives. The kernel drops it when the process ends, however it ends, so a copy that
// died leaves nothing that blocks the next start; the process id written into the file is only there to name
// the running copy in the message.
class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "crushwell.lock";

    struct AcquireResult {
        std::unique_ptr<DataDirectoryLock> lock;  // null when the directory cannot be had
        std::string error;                        // then: why, naming the directory
        explicit operator bool() const { return lock != nullptr; }
    };

    // Creates the directory when missing. Fails when another process holds the lock or the lock file cannot
    // be made; never throws.
    static AcquireResult Acquire(const std::filesystem::path& dataDirectory);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
