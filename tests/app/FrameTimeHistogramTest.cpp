/*
 * Checks the frame-time histogram against figures worked out from a plain list of the same
 * samples. One test feeds 20000 values to both and compares count, mean, maximum and percentiles;
 * the other pins zeros for an empty histogram.
 */
#include "app/FrameTimeHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace {

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// What the report printed when it kept every sample: the nearest-rank sample, to a thousandth.
double NearestRank(std::vector<float> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    // Ranks count from 1: half of 20000 samples gives rank 10000, index 9999. A fraction of 0
    // gives rank 0, which the clamp lifts to the smallest sample.
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return Round3(samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1]);
}

TEST(FrameTimeHistogramTest, GivesTheFiguresOfEverySampleKeptIncludingSlowFrames) {
    std::mt19937 random(3);
    std::exponential_distribution<float> frameMs(2.0f);
    std::vector<float> samples;
    crushwell::FrameTimeHistogram histogram;
    for (int i = 0; i < 20000; ++i) {
        // Now and then a frame far slower than the histogram's range.
        float ms = i % 997 == 0 ? 70.0f + static_cast<float>(i % 13) : frameMs(random);
        samples.push_back(ms);
        histogram.Add(ms);
    }
    EXPECT_EQ(histogram.count(), 20000);
    EXPECT_DOUBLE_EQ(histogram.mean(), std::accumulate(samples.begin(), samples.end(), 0.0) / 20000.0);
    EXPECT_FLOAT_EQ(static_cast<float>(histogram.max()), *std::max_element(samples.begin(), samples.end()));
    // The 21 slow frames (i = 0, 997, up to 19940) fill the top ranks from 19980, so 0.9995, near
    // rank 19990, falls among them.
    for (double fraction : {0.0, 0.5, 0.9, 0.99, 0.9995, 1.0}) {
        EXPECT_DOUBLE_EQ(histogram.Percentile(fraction), NearestRank(samples, fraction)) << fraction;
    }
}

TEST(FrameTimeHistogramTest, AnEmptyHistogramGivesZeros) {
    crushwell::FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.99), 0);
    EXPECT_EQ(histogram.mean(), 0);
    EXPECT_EQ(histogram.max(), 0);
}

}  // namespace
