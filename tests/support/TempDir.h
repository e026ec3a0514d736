#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A fresh directory under the system's temp dir, removed with its content at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    // Writes a file (creating folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
