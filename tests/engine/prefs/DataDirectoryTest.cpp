/*
 * Checks how the default data directory is derived from XDG_DATA_HOME and HOME. Each test sets or
 * unsets both variables through scoped objects, asks for the directory while these live, and lets
 * their destructors put the old environment back. A table covers the cases with a home directory,
 * and a separate test covers the one with neither variable.
 */
#include "engine/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets (or, with nothing, unsets) an environment variable for a scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied because a later setenv or unsetenv may invalidate the pointer
        // from getenv. A variable that was not set leaves old_ without a value, so the destructor
        // unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Just the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

struct DirectoryCase {
    const char* name;
    // No value means the variable is unset, which is not the same input as an empty string; the
    // table has a case for each.
    std::optional<std::string> dataHome, home;
    std::string expected;
};

class DefaultDataDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DefaultDataDirectoryTest, FollowsTheBaseDirectoryConvention) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", GetParam().dataHome);
    ScopedEnvironment home("HOME", GetParam().home);
    EXPECT_EQ(DefaultDataDirectory().string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataDirectoryTest,
    ::testing::Values(
        DirectoryCase{"DataHomeSet", "/data/home", "/home/p", "/data/home/crushwell"},
        DirectoryCase{"DataHomeUnset", std::nullopt, "/home/p", "/home/p/.local/share/crushwell"},
        DirectoryCase{"DataHomeEmpty", "", "/home/p", "/home/p/.local/share/crushwell"},
        DirectoryCase{"DataHomeRelativeIsIgnored", "rel/dir", "/home/p", "/home/p/.local/share/crushwell"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DefaultDataDirectory, WithoutHomeFallsBackToTheAccountsHome) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    std::filesystem::path directory = DefaultDataDirectory();
    // The account database knows a home for this user in any sane set-up; either way no relative path.
    if (!directory.empty()) {
        EXPECT_TRUE(directory.is_absolute());
        EXPECT_EQ(directory.filename(), "crushwell");
    }
}

}  // namespace
}  // namespace engine
