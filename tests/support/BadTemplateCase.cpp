/*
 * Checks one bad template from file to error: it must raise a ContentError that matches the case,
 * and an exception of another type passes through to the caller.
 */
#include "support/BadTemplateCase.h"

#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace testsupport {

void ExpectTemplateError(const TempDir& assets, const BadTemplateCase& bad) {
    const std::string file = assets.Write("Bad.json", bad.json);
    // Every case reuses the name "Bad", so a cached template must not answer for the new file.
    engine::Resources::ClearCache();
    try {
        engine::Resources::LoadTemplate("Bad");
        ADD_FAILURE() << "no error for " << bad.json;
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_EQ(error.where(), bad.where) << bad.json;
        EXPECT_NE(error.problem().find(bad.problem), std::string::npos) << error.what();
    }
}

}  // namespace testsupport
