/*
 * Checks that a queue hands items out in the order they came while its ring wraps and grows, and
 * that it lets go of items taken or cleared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/RingQueue.h"

using engine::RingQueue;

TEST(RingQueue, KeepsFirstInFirstOutOrderAcrossGrowingAndWrappingRound) {
    RingQueue<int> queue;
    int next = 0, expected = 0;
    // Interleaved adds and takes wrap the ring round, and the adds outrun the takes so that it grows meanwhile.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 3; ++i) queue.push_back(next++);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(queue.front(), expected++);
            queue.pop_front();
        }
    }
    // Forty rounds add 120 numbers and take 80, which leaves 80 to 119.
    EXPECT_EQ(queue.size(), 40u);
    EXPECT_EQ(queue.back(), next - 1);
    for (std::size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(queue[i], expected + static_cast<int>(i));
}

TEST(RingQueue, TakingAnItemLetsGoOfWhatItHeld) {
    RingQueue<std::shared_ptr<int>> queue;
    auto held = std::make_shared<int>(7);
    queue.push_back(held);
    queue.pop_front();
    // A copy left behind in the vacated slot would make this 2.
    EXPECT_EQ(held.use_count(), 1);
    queue.push_back(held);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(held.use_count(), 1);
}
