/*
 * Checks percent-encoding against a table of cases and that the desktop build reports a working
 * HTTP library.
 */
#include "engine/sdk/HttpClient.h"

#include <gtest/gtest.h>

using engine::sdk::HttpClient;

namespace {

TEST(HttpClientTest, EscapeKeepsOnlyTheUnreservedCharacters) {
    // A space must become %20, not the plus sign of form encoding, and a percent sign is itself
    // escaped.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"a b", "a%20b"},
        {"x=1&y=%", "x%3D1%26y%3D%25"},
        {"/?#@", "%2F%3F%23%40"},
        {"\xC3\xA9", "%C3%A9"},  // UTF-8 goes byte by byte, in upper-case hex
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::Escape(c.text), c.escaped) << c.text;
}

TEST(HttpClientTest, TheDesktopBuildCanSendPlainHttp) {
    EXPECT_TRUE(HttpClient::NetworkAvailable());
    EXPECT_EQ(HttpClient::LibraryProblem(), "");
}

}  // namespace
