/*
 * Chooses a default data directory from the environment and prepares a given one for writing. An
 * empty path stands for "not found" throughout: the helpers return it, DefaultDataDirectory passes
 * it on, and PrepareDataDirectory turns it into a message.
 */
#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr const char* kGameFolder = "crushwell";

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Unset, empty and relative values all give an empty path, so callers need one test: "/data" is
// kept, "data" is dropped.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // No HOME (a service, a stripped environment): ask the password database.
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to suggest; cast to size_t, that would request an
    // enormous buffer.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // A return of 0 can also mean that no entry matched, hence the separate result test. The
    // entry's strings point into buffer, so the directory is copied into the returned path before
    // buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && *result->pw_dir == '/')
        return result->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome / kGameFolder;
    std::filesystem::path home = HomeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / kGameFolder;
}

std::string PrepareDataDirectory(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    if (directory.empty()) return "no data directory: pass --data-dir, or set XDG_DATA_HOME or HOME";
    std::error_code error;
    // Gives a plain file in the way its own message. If exists itself fails it yields false, and
    // the creation step below reports the problem.
    if (fs::exists(directory, error) && !fs::is_directory(directory, error))
        return "the data directory " + Quoted(directory) + " exists and is not a directory";
    if (!fs::is_directory(directory, error)) {
        fs::create_directories(directory, error);
        if (error) return "cannot create the data directory " + Quoted(directory) + ": " + error.message();
        if (!fs::is_directory(directory, error)) return "cannot create the data directory " + Quoted(directory);
    }
    // Creating files in a directory takes both write and search permission.
    if (access(directory.c_str(), W_OK | X_OK) != 0)
        return "the data directory " + Quoted(directory) + " is not writable: " + std::strerror(errno);
    return {};
}

}  // namespace engine
