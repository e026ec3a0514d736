#pragma once
#include <cstdint>
#include <vector>

namespace crushwell {

// The frame times of a whole run in constant memory, however long it runs: a count per thousandth of a
// millisecond (the precision the report prints) up to kLimitMs, and the rare slower frames kept as they are.
// Mean, maximum and nearest-rank percentiles come out as the report would print them from every sample.
class FrameTimeHistogram {
public:
    static constexpr int kBuckets = 65536;  // up to 65.535 ms

    void Add(float milliseconds);
    std::int64_t count() const { return count_; }
    double mean() const { return count_ > 0 ? sum_ / static_cast<double>(count_) : 0; }
    double max() const { return count_ > 0 ? max_ : 0; }
    // The sample below which `fraction` of them lie (nearest rank), to a thousandth of a millisecond; 0 for none.
    double Percentile(double fraction) const;

private:
    std::vector<std::uint32_t> counts_;  // made at the first sample
    std::vector<float> slow_;
    std::int64_t count_ = 0;
    double sum_ = 0;
    float max_ = 0;
};

}  // namespace crushwell
