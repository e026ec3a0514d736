/*
 * Tests whether an output path could be written and answers with a message for the user, or an
 * empty string, without creating or opening the file.
 */
#include "app/OutputPathCheck.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace crushwell {

std::string OutputPathProblem(const std::string& option, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string named = option + " '" + path + "'";
    // With an error code passed in, a failed query counts as false instead of throwing.
    std::error_code error;
    if (fs::is_directory(path, error)) return named + " is a directory, not a file";
    if (fs::exists(path, error)) {
        if (access(path.c_str(), W_OK) != 0) return named + " cannot be written: " + std::strerror(errno);
        return {};
    }
    // A bare name such as "out.json" has an empty parent, which means the working directory.
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, error)) return named + ": the directory '" + parent.string() + "' does not exist";
    // Creating a file needs both write and search permission on its directory.
    if (access(parent.c_str(), W_OK | X_OK) != 0)
        return named + ": the directory '" + parent.string() + "' is not writable: " + std::strerror(errno);
    return {};
}

std::string OutputPathsProblem(const Options& options) {
    // A report path of "-" is not checked as a file.
    if (options.report && *options.report != "-") {
        if (std::string problem = OutputPathProblem("--report", *options.report); !problem.empty()) return problem;
    }
    if (options.screenshot) return OutputPathProblem("--screenshot", *options.screenshot);
    return {};
}

}  // namespace crushwell
