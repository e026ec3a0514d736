/*
 * Checks the queue that holds analytics events until they are removed, in memory and in a file.
 * Append numbers, identifies and timestamps an event, Oldest reads in that order, and
 * RemoveThrough deletes. The file tests close and reopen a queue in a temporary folder to see what
 * survives: the install id, the numbering and the count of dropped events.
 */
#include "engine/sdk/EventQueue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::sdk::AnalyticsEvent;
using engine::sdk::EventQueue;

namespace {

AnalyticsEvent Event(std::string name, std::vector<engine::sdk::EventParameter> parameters = {}) {
    AnalyticsEvent event;
    event.name = std::move(name);
    event.parameters = std::move(parameters);
    return event;
}

std::unique_ptr<EventQueue> OpenIn(const testsupport::TempDir& dir, std::int64_t capacity = 100) {
    auto opened = EventQueue::Open(dir / EventQueue::kFileName, capacity);
    // Open reports failure through an error text and a null queue; throwing here makes the calling
    // test fail with that text.
    if (!opened.queue) throw std::runtime_error(opened.error);
    return std::move(opened.queue);
}

TEST(EventQueueTest, EventsGetRisingNumbersDistinctIdsAndATimeAndComeBackOldestFirstWithTheirParameters) {
    auto queue = EventQueue::InMemory();
    for (const char* name : {"a", "b", "c"}) {
        AnalyticsEvent event = Event(name, {{"level", 3}, {"success", 1}});
        ASSERT_TRUE(queue->Append(event));
    }
    const auto events = queue->Oldest(10);
    ASSERT_EQ(events.size(), 3u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].seq, static_cast<std::int64_t>(i + 1));
        // The bound is a moment in November 2023 in milliseconds; a time in seconds would be about
        // a thousand times too small to pass.
        EXPECT_GT(events[i].timeMs, 1700000000000);
        ids.insert(events[i].id);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(events[1].name, "b");
    EXPECT_EQ(events[1].parameters, (std::vector<engine::sdk::EventParameter>{{"level", 3}, {"success", 1}}));
}

TEST(EventQueueTest, WhatWasAppendedIsThereAfterReopeningAndNumbersGoOnWithoutReuseAfterRemoval) {
    testsupport::TempDir dir;
    std::string installId;
    {
        // The inner scope destroys the queue, so the second OpenIn has to read everything back
        // from the file.
        auto queue = OpenIn(dir);
        installId = queue->InstallId();
        for (const char* name : {"a", "b", "c"}) {
            AnalyticsEvent event = Event(name);
            queue->Append(event);
        }
        ASSERT_TRUE(queue->RemoveThrough(1, 3));
    }
    auto queue = OpenIn(dir);
    EXPECT_EQ(queue->InstallId(), installId);
    EXPECT_EQ(queue->Pending(), 0);
    AnalyticsEvent next = Event("d");
    queue->Append(next);
    // Append writes the number into the caller's event. It is 4 although the queue was empty,
    // because 1 to 3 were used before their removal.
    EXPECT_EQ(next.seq, 4);
}

TEST(EventQueueTest, PastItsCapacityTheOldestEventsGoAndAreCounted) {
    testsupport::TempDir dir;
    {
        auto queue = OpenIn(dir, 3);
        for (int i = 0; i < 5; ++i) {
            AnalyticsEvent event = Event("e" + std::to_string(i));
            queue->Append(event);
        }
        EXPECT_EQ(queue->Pending(), 3);
        EXPECT_EQ(queue->Dropped(), 2);
        // With room for 3, appending e3 pushes out e0 and e4 pushes out e1, which leaves e2 as the
        // oldest.
        EXPECT_EQ(queue->Oldest(1).front().name, "e2");
    }
    EXPECT_EQ(OpenIn(dir, 3)->Dropped(), 2);  // kept with the queue
}

TEST(EventQueueTest, AFileThatIsNoQueueIsMovedAsideWithAWarningAndAFreshQueueStarts) {
    testsupport::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(dir / EventQueue::kFileName) << "this is not a database, just some words that fill a page";
    testsupport::LogCapture log;
    auto queue = OpenIn(dir);
    EXPECT_EQ(queue->Pending(), 0);
    EXPECT_TRUE(log.Contains("moved aside"));
    bool movedAside = false;
    // Only the start of the new name is compared, since what follows the prefix is not fixed here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        movedAside |= entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
}

TEST(EventQueueTest, AnUnusableLocationIsAnErrorNamingTheFile) {
    testsupport::TempDir dir;
    // The parent folder does not exist, and Open answers with an error instead of creating it.
    auto opened = EventQueue::Open(dir / "missing-folder" / EventQueue::kFileName);
    EXPECT_FALSE(opened.queue);
    EXPECT_NE(opened.error.find("missing-folder"), std::string::npos);
}

}  // namespace
