#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Every include under a source root that breaks the layers, one line each, in path order (a row without its
// folder first):
//   frame/Events/EventManager.h:6 includes "frame/Shared/Currency.h": frame may not include data
// The table (markdown holding "| folder | may include |") says which folders each folder of the table may
// include. Bullet, SDL, GL, SQLite, the JSON library and stb are reached through the engine only, so their
// headers are reported anywhere outside engine/ and bench/, tests/ and app/ included. A top-level folder with
// sources but no row, and a row without its folder, are reported too.
// Throws LayerTableError when the table is missing, malformed or cyclic.
std::vector<std::string> FindIncludeViolations(const std::filesystem::path& root, const std::string& tableMarkdown);

}  // namespace testsupport
