/*
 * Checks bounds on the retry delays, not exact values, because each delay is spread around its
 * base.
 */
#include "engine/sdk/RetryBackoff.h"

#include <gtest/gtest.h>

using engine::sdk::RetryBackoff;
using Ms = std::chrono::milliseconds;

namespace {

TEST(RetryBackoffTest, DelaysDoubleUpToTheCeilingEachWithinAFifthOfItsBase) {
    RetryBackoff backoff(Ms(1000), Ms(8000), 42);
    const double bases[] = {1000, 2000, 4000, 8000, 8000, 8000};
    for (double base : bases) {
        const auto delay = static_cast<double>(backoff.Next().count());
        EXPECT_GE(delay, base * 0.8);
        EXPECT_LE(delay, base * 1.2);
    }
}

TEST(RetryBackoffTest, ASuccessStartsTheNextFailureFromTheFirstDelay) {
    RetryBackoff backoff(Ms(1000), Ms(60000), 7);
    for (int i = 0; i < 5; ++i) backoff.Next();
    backoff.Reset();
    // Without the reset the sixth base would be 32000 ms, and even its shortest delay, 25600 ms,
    // would fail.
    EXPECT_LE(backoff.Next().count(), 1200);
}

TEST(RetryBackoffTest, ManyFailuresNeitherOverflowNorPassTheCeiling) {
    RetryBackoff backoff(Ms(1000), Ms(60000), 3);
    // 72000 is the 60000 ms ceiling plus a fifth: the ceiling limits the base, not the spread.
    for (int i = 0; i < 200; ++i) EXPECT_LE(backoff.Next().count(), 72000);
}

}  // namespace
