/*
 * Checks which values the remote configuration SDK makes active: the defaults, overlaid by a cache
 * file when that holds a JSON object. The SDK is a singleton, so each test opens it on a temporary
 * folder of its own, and the fixture closes it and clears the main-thread queue afterwards. The
 * fetches tested fail before anything is sent.
 */
#include "engine/sdk/RemoteConfigSdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/sdk/MainThreadQueue.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Value;
using engine::sdk::FetchStatus;
using engine::sdk::MainThreadQueue;
using engine::sdk::RemoteConfigSdk;

namespace {

Value Defaults() { return Value::Parse(R"({"ab_controls": 1, "greeting": "hello"})", "defaults"); }

class RemoteConfigSdkTest : public ::testing::Test {
protected:
    ~RemoteConfigSdkTest() override {
        // A destructor's body runs before the members are destroyed, so the SDK is closed while
        // its folder still exists.
        RemoteConfigSdk::Instance().Close();
        MainThreadQueue::Clear();
    }
    RemoteConfigSdk& sdk = RemoteConfigSdk::Instance();
    testsupport::TempDir dir;
};

TEST_F(RemoteConfigSdkTest, WithoutACacheTheDefaultsAreActive) {
    sdk.Open(Defaults(), dir.path(), "", true);
    EXPECT_EQ(sdk.ActiveValues().Dump(), R"({"ab_controls":1,"greeting":"hello"})");
    EXPECT_EQ(sdk.info().lastFetchStatus, FetchStatus::NoFetchYet);
}

TEST_F(RemoteConfigSdkTest, TheCacheOfTheLastActivationOverlaysTheDefaultsKeyByKey) {
    // The three keys cover the cases of the overlay: "greeting" is in both and the cache wins,
    // "ab_controls" keeps its default, and "extra" is added from the cache.
    std::ofstream(dir / RemoteConfigSdk::kCacheFileName) << R"({"greeting": "hi", "extra": 2})";
    sdk.Open(Defaults(), dir.path(), "", true);
    EXPECT_EQ(sdk.ActiveValues().Dump(), R"({"ab_controls":1,"greeting":"hi","extra":2})");
}

TEST_F(RemoteConfigSdkTest, ABadCacheIsIgnoredWithAWarning) {
    // One text is not valid JSON and the other is valid but no object; both must leave the
    // defaults whole.
    for (const char* text : {"{ broken", "[1, 2]"}) {
        std::ofstream(dir / RemoteConfigSdk::kCacheFileName) << text;
        testsupport::LogCapture log;
        sdk.Open(Defaults(), dir.path(), "", true);
        EXPECT_EQ(sdk.ActiveValues().Dump(), R"({"ab_controls":1,"greeting":"hello"})") << text;
        EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u) << text;
    }
}

TEST_F(RemoteConfigSdkTest, OfflineOrWithoutAnAddressAFetchFailsAtOnceAndNothingChanges) {
    // Each round has one obstacle: first an address while offline, then a connection without an
    // address. No frame is run, so the task must already be finished when FetchAsync returns.
    for (bool offline : {true, false}) {
        sdk.Open(Defaults(), dir.path(), offline ? "http://127.0.0.1:1/config.json" : "", offline);
        auto task = sdk.FetchAsync(0);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_EQ(sdk.info().lastFetchStatus, FetchStatus::Failure);
        EXPECT_EQ(sdk.info().lastFetchProblem, offline ? "offline" : "no remote configuration address is set");
        EXPECT_EQ(sdk.ActiveValues().Dump(), R"({"ab_controls":1,"greeting":"hello"})");
    }
}

}  // namespace
