#pragma once
#include <string>

#include "app/CommandLine.h"

namespace crushwell {

// Why a file the run is to write at its end (--report, --screenshot) could not be written, or "" when it can
// be: checked at start, so that a long run never does its work only to lose the result.
std::string OutputPathProblem(const std::string& option, const std::string& path);

// The first problem among the command line's output files, or "".
std::string OutputPathsProblem(const Options& options);

}  // namespace crushwell
