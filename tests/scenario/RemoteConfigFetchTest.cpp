// The remote configuration end to end: a local HTTP server (Python's http.server on loopback) serves the
// values, the game fetches them once analytics is ready, activates them a frame later and keeps them for the
// next run.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Value.h"
#include "engine/sdk/HttpClient.h"
#include "support/BackgroundProcess.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

using testsupport::TempDir;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RemoteConfigFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
        site.Write("remote.json", R"({"ab_experiment": "spring", "new_key": 7})");
        port = testsupport::FreeLoopbackPort();
        server = std::make_unique<testsupport::BackgroundProcess>(
            "/usr/bin/python3",
            std::vector<std::string>{"-m", "http.server", std::to_string(port), "--bind", "127.0.0.1", "--directory",
                                     site.str()},
            (site / "server.log").string());
        for (int i = 0; i < 200; ++i) {
            engine::sdk::HttpRequest probe;
            probe.url = url();
            if (engine::sdk::HttpClient::Send(probe).ok()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        FAIL() << "the local HTTP server did not start:\n" << Read(site / "server.log");
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/remote.json"; }
    testsupport::ProcessResult Run(std::vector<std::string> extra) const {
        std::vector<std::string> arguments = {"--headless", "--data-dir", data.str(), "--report", "-",
                                              "--log-level", "info"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testsupport::RunProcess(testsupport::GameExecutable(), arguments);
    }
    static std::string ActiveValues(const testsupport::ProcessResult& run) {
        return engine::Value::Parse(run.out, "report").find("remote_config")->Dump();
    }

    TempDir site, data;
    int port = 0;
    std::unique_ptr<testsupport::BackgroundProcess> server;
};

TEST_F(RemoteConfigFetchTest, FetchedValuesOverlayTheDefaultsAfterActivationAndTheNextRunStartsWithThem) {
    // Paced to the wall clock so that the fetch, which takes wall time, lands within the run.
    const auto online = Run({"--realtime", "--max-seconds", "1.5", "--remote-config-url", url()});
    ASSERT_EQ(online.exitCode, 0) << online.err;
    EXPECT_NE(online.err.find("## Fetching Remote Data..."), std::string::npos);
    EXPECT_NE(online.err.find("## Remote data loaded and ready for use. Last fetch time "), std::string::npos);
    EXPECT_NE(online.err.find("## Assign Remote Variables"), std::string::npos);
    const std::string overlaid = R"({"ab_experiment":"spring","ab_controls":1,"new_key":7})";
    EXPECT_EQ(ActiveValues(online), overlaid);
    EXPECT_NE(Read(data / "remote_config.json").find("spring"), std::string::npos);

    server->Stop(SIGTERM);
    const auto offline = Run({"--offline", "--frames", "3"});
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    EXPECT_EQ(ActiveValues(offline), overlaid);
}

TEST_F(RemoteConfigFetchTest, AnAnswerThatIsNoJsonObjectOnlyLogsAndTheDefaultsStay) {
    site.Write("remote.json", "[1, 2, 3]");
    const auto run = Run({"--realtime", "--max-seconds", "1.5", "--remote-config-url", url()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("## FetchComplete was unsuccessful\nLastFetchStatus: Failure"), std::string::npos);
    EXPECT_EQ(ActiveValues(run), R"({"ab_experiment":"controls","ab_controls":1})");
    EXPECT_FALSE(std::filesystem::exists(data / "remote_config.json"));
}

TEST(RemoteConfigFlagsTest, AnAddressWithCredentialsOrNotHttpIsABadFlag) {
    for (const char* flag : {"--remote-config-url", "--analytics-url"}) {
        for (const char* address : {"http://user:secret@127.0.0.1:1/x", "ftp://127.0.0.1/x", "127.0.0.1:8123"}) {
            const auto run = testsupport::RunProcess(testsupport::GameExecutable(), {"--headless", flag, address});
            EXPECT_EQ(run.exitCode, 2) << flag << " " << address;
            EXPECT_EQ(run.err.find("secret"), std::string::npos) << "the password was echoed";
        }
    }
}

}  // namespace
