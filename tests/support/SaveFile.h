#pragma once
#include <map>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// A save as the next start of the game finds it in the data directory: these keys and texts, nothing else.
// Returns an error text, empty when the save was written.
std::string WriteSave(const TempDir& data, const std::map<std::string, std::string>& save);

}  // namespace testsupport
