#pragma once
#include <filesystem>

namespace engine {

// Where the save lives when --data-dir is not given: $XDG_DATA_HOME/crushwell, else ~/.local/share/crushwell.
// A relative XDG_DATA_HOME is ignored, as the base-directory convention asks. Empty when neither variable
// (nor the password database) gives a home.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
