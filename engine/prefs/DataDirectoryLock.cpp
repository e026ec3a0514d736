#include "engine/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/prefs/DataDirectory.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The process id the holder wrote, as it reads; empty when the file says nothing usable.
std::string HolderText(int fd) {
    char text[32] = {};
    ssize_t read = pread(fd, text, sizeof text - 1, 0);
    if (read <= 0) return {};
    std::string_view digits(text, static_cast<std::size_t>(read));
    std::size_t end = digits.find_first_not_of("0123456789");
    return std::string(digits.substr(0, end));
}

// Only informational: when it fails the game goes on, since the lock is held either way.
bool WriteOwnPid(int fd) {
    std::string pid = std::to_string(getpid()) + "\n";
    return ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

}  // namespace

DataDirectoryLock::AcquireResult DataDirectoryLock::Acquire(const fs::path& dataDirectory) {
    if (std::string problem = PrepareDataDirectory(dataDirectory); !problem.empty()) return {nullptr, problem};
    fs::path file = dataDirectory / kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {nullptr, "cannot open the lock file " + Quoted(file) + ": " + std::strerror(errno)};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int lockError = errno;
        std::string holder = HolderText(fd);
        close(fd);
        if (lockError != EWOULDBLOCK)
            return {nullptr, "cannot lock the data directory " + Quoted(dataDirectory) + ": " + std::strerror(lockError)};
        return {nullptr, "another copy of the game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                             " is running on the data directory " + Quoted(dataDirectory) +
                             "; close it first, or pass another --data-dir"};
    }
    [[maybe_unused]] bool named = WriteOwnPid(fd);
    return {std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd)), {}};
}

DataDirectoryLock::~DataDirectoryLock() {
    // The pid goes with the lock, so a stale number never names a process that is not the holder; should the
    // truncation fail, closing still releases the lock, which is what matters.
    [[maybe_unused]] int cleared = ftruncate(fd_, 0);
    close(fd_);
}

}  // namespace engine
