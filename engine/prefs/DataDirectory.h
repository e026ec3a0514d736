#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the save lives when --data-dir is not given: $XDG_DATA_HOME/crushwell, else ~/.local/share/crushwell.
// A relative XDG_DATA_HOME is ignored, as the base-directory convention asks. Empty when neither variable
// (nor the password database) gives a home.
std::filesystem::path DefaultDataDirectory();

// Makes sure the save can live in `directory`, creating it with its parents when missing: an empty string when
// it can, else the problem, naming the directory.
std::string PrepareDataDirectory(const std::filesystem::path& directory);

}  // namespace engine
