#pragma once
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// The layer table is missing, malformed or cyclic; the message names the line and the problem.
class LayerTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which source folders each folder may include, read from the markdown table whose header row is
// "| folder | may include |" (docs/architecture.md keeps the one the game follows).
class LayerTable {
public:
    // Throws LayerTableError when there is no such table (or two), a row is malformed, a folder has two rows,
    // a row names a folder without a row of its own, or folders reach each other.
    static LayerTable Parse(const std::string& markdown);

    const std::vector<std::string>& Folders() const { return folders_; }
    bool Has(const std::string& folder) const { return allowed_.count(folder) != 0; }
    // A folder may always include itself.
    bool MayInclude(const std::string& from, const std::string& to) const;

private:
    // Folders that reach each other, as a path back to its start ("a", "b", "a"); empty when there is none.
    std::vector<std::string> FindCycle() const;

    std::vector<std::string> folders_;  // in the table's order
    std::map<std::string, std::set<std::string>> allowed_;
};

}  // namespace testsupport
