/*
 * Parses the markdown layer table into an ordered folder list plus a set of allowed folders for
 * each, then answers include queries from them. Parse works in a fixed order: find the single
 * header row, check the separator under it, read rows up to the first line that is no table line,
 * check that every allowed folder has a row, and search for cycles last. Problems tied to a line
 * go through Fail, which takes a zero-based line index and prints it one-based.
 */
#include "support/LayerTable.h"

#include <algorithm>
#include <sstream>

namespace testsupport {
namespace {

const char* const kHeader = "| folder | may include |";

std::string Trim(const std::string& text) {
    const char* space = " \t\r";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool IsTableLine(const std::string& line) { return Trim(line).starts_with("|"); }

// The cells of "| a | b |", trimmed; the outer bars are optional at the end.
std::vector<std::string> Cells(const std::string& line) {
    // Needs a line that IsTableLine accepts: on blank text the trimmed string is empty and
    // substr(1) would throw. Callers check that first.
    std::string inner = Trim(line).substr(1);
    if (inner.ends_with("|")) inner.pop_back();
    std::vector<std::string> cells;
    std::istringstream in(inner);
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    // getline yields no cell after a final bar, so an empty last cell is added by hand: "| a ||"
    // leaves " a |" here and must give "a" and "", not just "a".
    if (inner.ends_with("|") || inner.empty()) cells.push_back("");
    return cells;
}

// Compares trimmed cells rather than the raw line, so extra spaces between the bars still match;
// kHeader serves only the error message.
bool IsHeader(const std::string& line) {
    return IsTableLine(line) && Cells(line) == std::vector<std::string>{"folder", "may include"};
}

bool IsSeparator(const std::string& line) {
    if (!IsTableLine(line)) return false;
    std::vector<std::string> cells = Cells(line);
    // Each cell needs at least one dash and may hold nothing but dashes and colons: ":--:" passes,
    // "::" and an empty cell do not.
    return cells.size() == 2 && std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
               return cell.find('-') != std::string::npos && cell.find_first_not_of(":-") == std::string::npos;
           });
}

bool IsNone(const std::string& cell) { return cell == "—" || cell == "–" || cell == "-"; }

[[noreturn]] void Fail(size_t lineIndex, const std::string& problem) {
    throw LayerTableError("layer table, line " + std::to_string(lineIndex + 1) + ": " + problem);
}

// "`frame`" -> "frame": one path segment in backticks.
std::string FolderName(const std::string& cell, size_t lineIndex) {
    // The size must exceed 2 so that a bare pair of backticks, which names nothing, is rejected
    // too.
    bool quoted = cell.size() > 2 && cell.front() == '`' && cell.back() == '`';
    std::string name = quoted ? cell.substr(1, cell.size() - 2) : "";
    if (!quoted || name.find_first_of("`/\\ \t") != std::string::npos) {
        Fail(lineIndex, "expected a folder in backticks (`frame`), found \"" + cell + "\"");
    }
    return name;
}

// A lone dash gives an empty set, while an empty cell is an error, so a forgotten entry can't pass
// for "none". Repeated folders collapse in the set.
std::set<std::string> AllowedFolders(const std::string& cell, size_t lineIndex) {
    std::set<std::string> allowed;
    if (IsNone(cell)) return allowed;
    if (cell.empty()) Fail(lineIndex, "the \"may include\" cell is empty; write — for none");
    std::istringstream in(cell);
    for (std::string item; std::getline(in, item, ',');) allowed.insert(FolderName(Trim(item), lineIndex));
    // getline returns no empty item after a trailing comma, so "`a`," would otherwise pass as a
    // list of one. An empty item in the middle already fails in FolderName.
    if (cell.ends_with(",")) Fail(lineIndex, "the \"may include\" list ends with a comma");
    return allowed;
}

size_t FindHeader(const std::vector<std::string>& lines) {
    std::vector<size_t> headers;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsHeader(lines[i])) headers.push_back(i);
    }
    if (headers.empty()) throw LayerTableError(std::string("no layer table: no header row \"") + kHeader + "\"");
    // Reports the second header's line, since the first one is the table that would be kept.
    if (headers.size() > 1) Fail(headers[1], "a second layer table; keep one");
    return headers.front();
}

std::string JoinCycle(const std::vector<std::string>& cycle) {
    std::string text;
    for (const std::string& folder : cycle) text += (text.empty() ? "`" : " -> `") + folder + "`";
    return text;
}

}  // namespace

LayerTable LayerTable::Parse(const std::string& markdown) {
    std::vector<std::string> lines = SplitLines(markdown);
    size_t header = FindHeader(lines);
    if (header + 1 >= lines.size() || !IsSeparator(lines[header + 1])) {
        Fail(header + 1, "expected the separator row \"|---|---|\" under the header");
    }
    LayerTable table;
    std::map<std::string, size_t> rowLine;
    // The first line that doesn't start with a bar ends the table, so rows below a blank line are
    // not read.
    for (size_t i = header + 2; i < lines.size() && IsTableLine(lines[i]); ++i) {
        std::vector<std::string> cells = Cells(lines[i]);
        if (cells.size() != 2) Fail(i, "a row has two cells (folder, may include): \"" + Trim(lines[i]) + "\"");
        std::string folder = FolderName(cells[0], i);
        if (rowLine.count(folder) != 0) {
            Fail(i, "`" + folder + "` has a second row (the first is line " + std::to_string(rowLine[folder] + 1) + ")");
        }
        rowLine[folder] = i;
        table.folders_.push_back(folder);
        table.allowed_[folder] = AllowedFolders(cells[1], i);
    }
    if (table.folders_.empty()) Fail(header + 2, "the layer table has no rows");
    // Runs after all rows are in, so a row may name a folder whose own row comes later.
    for (const std::string& folder : table.folders_) {
        for (const std::string& allowed : table.allowed_[folder]) {
            if (!table.Has(allowed)) {
                Fail(rowLine[folder], "`" + folder + "` may include `" + allowed + "`, which has no row of its own");
            }
        }
    }
    // Must follow the check above: FindCycle looks up each folder it reaches with at(), which
    // throws for a name without a row.
    std::vector<std::string> cycle = table.FindCycle();
    if (!cycle.empty()) throw LayerTableError("the layer table has a cycle: " + JoinCycle(cycle));
    return table;
}

// A folder without a row may include only itself; the lookup uses find, so asking about an unknown
// name adds nothing to the map.
bool LayerTable::MayInclude(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    auto row = allowed_.find(from);
    return row != allowed_.end() && row->second.count(to) != 0;
}

std::vector<std::string> LayerTable::FindCycle() const {
    // Depth-first from every folder; meeting a folder still on the path closes a cycle.
    enum class Mark { Unseen, OnPath, Done };
    // Reading a missing key through operator[] inserts a zero value, which is Unseen, so no folder
    // needs marking beforehand.
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    // The lambda takes itself as a parameter because a lambda held in an auto variable can't name
    // itself in its own body. It returns true as soon as a cycle has been stored.
    auto visit = [&](auto& self, const std::string& folder) -> bool {
        marks[folder] = Mark::OnPath;
        path.push_back(folder);
        for (const std::string& next : allowed_.at(folder)) {
            // A folder that lists itself is allowed and is not a cycle.
            if (next == folder) continue;
            if (marks[next] == Mark::OnPath) {
                // Drops the part of the path that only leads to the cycle: with path a, b, c and c
                // allowing b, the result is b, c, b.
                cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                cycle.push_back(next);
                return true;
            }
            if (marks[next] == Mark::Unseen && self(self, next)) return true;
        }
        // Everything below this folder has been searched without a cycle, so it leaves the path,
        // and Done stops later visits from walking it again.
        path.pop_back();
        marks[folder] = Mark::Done;
        return false;
    };
    for (const std::string& folder : folders_) {
        if (marks[folder] == Mark::Unseen && visit(visit, folder)) return cycle;
    }
    return {};
}

}  // namespace testsupport
