#pragma once
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// A template that must not load, with where in it and what the content error says (a part of the problem).
struct BadTemplateCase {
    const char* json;
    const char* where;
    const char* problem;
};

// Writes the case as "Bad.json" under the content root `assets`, loads it and expects a ContentError naming that
// file, the JSON path and the problem.
void ExpectTemplateError(const TempDir& assets, const BadTemplateCase& bad);

}  // namespace testsupport
