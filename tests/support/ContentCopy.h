#pragma once
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// A copy of the shipped content that a test may spoil.
class ContentCopy {
public:
    ContentCopy();
    // Replaces the first `from` in the file with `to` and returns the file's full path; throws when the file
    // does not hold `from`.
    std::string Replace(const std::string& relative, const std::string& from, const std::string& to);
    // Writes the whole file anew and returns its full path.
    std::string Write(const std::string& relative, const std::string& text);
    TempDir root;
};

}  // namespace testsupport
