#pragma once
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), waits for it and collects its output and exit code.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// The game's executable as built next to the tests.
inline std::string GameExecutable() { return CRUSHWELL_EXE; }

}  // namespace testsupport
