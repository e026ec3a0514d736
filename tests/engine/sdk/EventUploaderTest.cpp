/*
 * Runs an uploader against a loopback port that refuses connections and checks that failed sending
 * loses no event. The uploader works in the background from its construction, so the test polls
 * its failure counter and then destroys it at the end of a scope. The queue is declared outside
 * that scope, because it must outlive the uploader and is counted afterwards.
 */
#include "engine/sdk/EventUploader.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/LogCapture.h"

using engine::sdk::AnalyticsEvent;
using engine::sdk::EventQueue;
using engine::sdk::EventUploader;
using engine::sdk::UploaderSettings;

namespace {

// A loopback port with nothing listening on it: bound and closed again, so connections are refused.
int RefusingPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
    // reads which it was.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(EventUploaderTest, AStoreThatCannotBeReachedKeepsEveryEventQueuedAndTheCloseIsQuick) {
    auto queue = EventQueue::InMemory();
    for (int i = 0; i < 3; ++i) {
        AnalyticsEvent event;
        event.name = "e";
        queue->Append(event);
    }
    UploaderSettings settings;
    settings.endpoint = "http://127.0.0.1:" + std::to_string(RefusingPort());
    settings.table = "events";
    settings.linger = std::chrono::milliseconds(0);
    testsupport::LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    {
        EventUploader uploader(*queue, settings, {"install", "test"});
        // Waits for the first failure for at most 200 steps of 5 ms, about 1 s.
        for (int i = 0; i < 200 && uploader.failedAttempts() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(uploader.failedAttempts(), 1);  // the next try waits for its back-off
        EXPECT_EQ(uploader.sent(), 0);
    }
    // The clock started before the uploader was built, so the limit covers the polling as well as
    // the close.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));  // no wait at close
    EXPECT_EQ(queue->Pending(), 3);
    const auto warnings = log.Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("did not take 3 events"), std::string::npos);
}

}  // namespace
