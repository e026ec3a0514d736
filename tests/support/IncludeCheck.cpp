/*
 * Scans the source tree for includes that break the layer table or bring platform library headers
 * into folders that may not use them. For each source file, the include lines are parsed, each
 * target is resolved to the top-level folder it reaches, and that folder is checked against the
 * table's row for the including one. Violations are gathered as text in one list and do not stop
 * the scan. The work is on text and paths alone, so no preprocessor runs and conditional includes
 * count too.
 */
#include "support/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "support/LayerTable.h"

namespace testsupport {
namespace fs = std::filesystem;
namespace {

const std::set<std::string> kSourceExtensions = {".h", ".cpp", ".hpp", ".inl"};
// Outside the layers: the tests may include any folder, the benchmarks anything at all.
const std::set<std::string> kFoldersWithoutRow = {"tests", "bench"};
// "tests" is absent here, so a test that includes SDL.h is reported even though no layer row binds
// it.
const std::set<std::string> kFoldersWithPlatformLibraries = {"engine", "bench"};

struct PlatformLibrary {
    const char* name;
    // Matched at the start of the include; those without a '/' also at the start of its file name.
    std::vector<std::string> prefixes;
};

// The order matters only for which name is reported, since the first library with a matching
// prefix wins.
const std::vector<PlatformLibrary> kPlatformLibraries = {
    {"Bullet", {"btBulletDynamicsCommon.h", "btBulletCollisionCommon.h", "LinearMath/", "BulletCollision/",
                "BulletDynamics/", "bullet/"}},
    {"SDL", {"SDL.h", "SDL_", "SDL2/"}},
    {"GL", {"GL/", "GLES", "epoxy/"}},
    {"SQLite", {"sqlite3"}},
    {"JSON library", {"nlohmann/"}},
    {"stb", {"stb_", "stb/"}},
};

struct Include {
    int line = 0;
    std::string target;
    bool angled = false;

    std::string Written() const { return angled ? "<" + target + ">" : "\"" + target + "\""; }
};

// The target of an `#include "x"` or `#include <x>` line, if the line is one.
bool ParseInclude(const std::string& text, Include& include) {
    // Blanks are allowed before the '#', after it and after the word, so "  #  include <x>" is
    // accepted.
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#') return false;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0) return false;
    at = text.find_first_not_of(" \t", at + 7);
    // Rejects an include through a macro, and also "#include_next", where an underscore follows
    // the seven letters of "include".
    if (at == std::string::npos || (text[at] != '"' && text[at] != '<')) return false;
    include.angled = text[at] == '<';
    size_t end = text.find(include.angled ? '>' : '"', at + 1);
    if (end == std::string::npos) return false;
    include.target = text.substr(at + 1, end - at - 1);
    return true;
}

std::vector<Include> ReadIncludes(const fs::path& file) {
    std::vector<Include> includes;
    // A carriage return at the end of a line does no harm, as parsing stops at the closing quote
    // or bracket.
    std::ifstream in(file, std::ios::binary);
    int lineNumber = 0;
    for (std::string text; std::getline(in, text);) {
        ++lineNumber;
        Include include;
        include.line = lineNumber;
        if (ParseInclude(text, include)) includes.push_back(include);
    }
    return includes;
}

const PlatformLibrary* PlatformLibraryOf(const std::string& target) {
    std::string fileName = fs::path(target).filename().string();
    for (const PlatformLibrary& library : kPlatformLibraries) {
        for (const std::string& prefix : library.prefixes) {
            // A prefix without a slash also catches a header reached through a folder:
            // "x/sqlite3.h" matches by its file name. A folder prefix such as "GL/" must start the
            // whole target, so "x/GL/gl.h" does not match.
            bool namesAFile = prefix.find('/') == std::string::npos;
            if (target.starts_with(prefix) || (namesAFile && fileName.starts_with(prefix))) return &library;
        }
    }
    return nullptr;
}

// The empty case is handled apart because begin() of an empty path has no element to read.
std::string FirstSegment(const fs::path& path) { return path.empty() ? "" : path.begin()->string(); }

// The top-level folder an include reaches: a quoted include is looked up beside the including file first.
std::string IncludedFolder(const fs::path& root, const fs::path& file, const Include& include) {
    fs::path besideFile = file.parent_path() / include.target;
    bool relative = !include.angled && (include.target.starts_with(".") || fs::exists(besideFile));
    // Taken from the source root: "engine/core/World.h" reaches "engine". A system header such as
    // <vector> gives "vector", which passes the layer check as long as the table has no such row.
    if (!relative) return FirstSegment(include.target);
    // From engine/core/A.cpp, "../../app/B.h" normalizes to app/B.h under the root and reaches
    // "app". A plain "B.h" that lies beside A.cpp reaches "engine".
    return FirstSegment(besideFile.lexically_normal().lexically_relative(root));
}

// Build trees (they hold the libraries' own sources) and hidden folders are not ours.
bool IsOurFolder(const fs::directory_entry& entry) {
    return entry.is_directory() && !entry.path().filename().string().starts_with(".") &&
           !fs::exists(entry.path() / "CMakeCache.txt");
}

// Directory iteration has no set order, so sorting keeps the list of problems the same from run to
// run.
std::vector<fs::path> Sorted(std::vector<fs::path> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<fs::path> TopLevelFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        if (IsOurFolder(entry)) folders.push_back(entry.path());
    }
    return Sorted(folders);
}

std::vector<fs::path> SourceFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // Goes down into every subfolder. The test in IsOurFolder is applied to top-level folders
    // only.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && kSourceExtensions.count(entry.path().extension().string()) != 0) {
            files.push_back(entry.path());
        }
    }
    return Sorted(files);
}

class Checker {
public:
    Checker(const fs::path& root, const LayerTable& table) : root_(root), table_(table) {}

    void CheckFolder(const fs::path& folder) {
        std::string name = folder.filename().string();
        std::vector<fs::path> files = SourceFiles(folder);
        // A folder without source files, such as one holding only documents or data, needs no row.
        if (!files.empty() && !table_.Has(name) && kFoldersWithoutRow.count(name) == 0) {
            problems_.push_back(name + "/ holds sources but has no row in the layer table");
        }
        for (const fs::path& file : files) CheckFile(name, file);
    }

    // The reverse of the check in CheckFolder: a row whose folder was renamed or removed is
    // reported instead of lingering unnoticed.
    void CheckTableFoldersExist() {
        for (const std::string& folder : table_.Folders()) {
            if (!fs::is_directory(root_ / folder)) {
                problems_.push_back(folder + "/ has a row in the layer table but is not a folder of the source tree");
            }
        }
    }

    std::vector<std::string> Problems() const { return problems_; }

private:
    void CheckFile(const std::string& folder, const fs::path& file) {
        std::string where = file.lexically_relative(root_).generic_string();
        for (const Include& include : ReadIncludes(file)) {
            std::string reached = IncludedFolder(root_, file, include);
            // Both ends need a row for this rule to apply. An include within one folder is put to
            // the table as well.
            if (table_.Has(folder) && table_.Has(reached) && !table_.MayInclude(folder, reached)) {
                Report(where, include, folder + " may not include " + reached);
            }
            // Independent of the layer rule, so one include can be reported twice, once under each
            // rule.
            const PlatformLibrary* library = PlatformLibraryOf(include.target);
            if (library != nullptr && kFoldersWithPlatformLibraries.count(folder) == 0) {
                Report(where, include, std::string(library->name) + " headers are for engine/ and bench/ only");
            }
        }
    }

    void Report(const std::string& where, const Include& include, const std::string& rule) {
        problems_.push_back(where + ":" + std::to_string(include.line) + " includes " + include.Written() + ": " + rule);
    }

    fs::path root_;
    // Held by reference, so the table must outlive the checker.
    const LayerTable& table_;
    std::vector<std::string> problems_;
};

// "src/" has an empty file name after normalizing, so its parent "src" is used. The root then has
// the same form with or without the final slash.
fs::path WithoutTrailingSeparator(fs::path path) {
    path = path.lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

}  // namespace

std::vector<std::string> FindIncludeViolations(const fs::path& root, const std::string& tableMarkdown) {
    LayerTable table = LayerTable::Parse(tableMarkdown);
    fs::path sourceRoot = WithoutTrailingSeparator(root);
    Checker checker(sourceRoot, table);
    // Run first, so rows without a folder lead the list, followed by the problems of each folder
    // in sorted order.
    checker.CheckTableFoldersExist();
    for (const fs::path& folder : TopLevelFolders(sourceRoot)) checker.CheckFolder(folder);
    return checker.Problems();
}

}  // namespace testsupport
