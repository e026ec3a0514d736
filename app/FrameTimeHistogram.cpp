/*
 * Sorts frame times into buckets of a thousandth of a millisecond, so a percentile is a walk up
 * the running count that goes on into the sorted slow list.
 */
#include "app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace crushwell {

void FrameTimeHistogram::Add(float milliseconds) {
    milliseconds = std::max(milliseconds, 0.0f);
    ++count_;
    sum_ += milliseconds;
    max_ = std::max(max_, milliseconds);
    const double thousandths = std::round(static_cast<double>(milliseconds) * 1000.0);
    // 16.667 ms lands in bucket 16667; 65.536 ms is the first to go to slow_.
    if (thousandths >= kBuckets) {
        slow_.push_back(milliseconds);
        return;
    }
    if (counts_.empty()) counts_.assign(kBuckets, 0);
    ++counts_[static_cast<std::size_t>(thousandths)];
}

double FrameTimeHistogram::Percentile(double fraction) const {
    if (count_ == 0) return 0;
    auto rank = static_cast<std::int64_t>(std::ceil(fraction * static_cast<double>(count_)));
    rank = std::clamp<std::int64_t>(rank, 1, count_);
    std::int64_t seen = 0;
    for (std::size_t bucket = 0; bucket < counts_.size(); ++bucket) {
        seen += counts_[bucket];
        if (seen >= rank) return static_cast<double>(bucket) / 1000.0;
    }
    std::vector<float> slow = slow_;
    std::sort(slow.begin(), slow.end());
    // With 8 bucketed and 2 slow samples, rank 10 gives index 1, the slower one.
    return std::round(static_cast<double>(slow[static_cast<std::size_t>(rank - seen - 1)]) * 1000.0) / 1000.0;
}

}  // namespace crushwell
