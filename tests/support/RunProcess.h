#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), waits for it and collects its output and exit code. With
// `fileSizeLimit`, no file the program writes may grow past that many bytes (a disk that fills up, without
// needing one).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {},
                         std::optional<std::uint64_t> fileSizeLimit = std::nullopt);

// In a forked child: replaces it with the program, or exits 127 when the program cannot be run.
[[noreturn]] void ExecOrExit(const std::string& program, const std::vector<std::string>& arguments);

// The game's executable as built next to the tests.
inline std::string GameExecutable() { return CRUSHWELL_EXE; }

}  // namespace testsupport
