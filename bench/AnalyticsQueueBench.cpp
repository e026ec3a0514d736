// What logging one analytics event costs the frame: one committed transaction in the durable queue (a level
// event with two parameters), with the queue near empty and with it holding many events waiting to go; and
// reading a batch for the uploader.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/sdk/EventQueue.h"

namespace {

namespace fs = std::filesystem;
using engine::sdk::AnalyticsEvent;
using engine::sdk::EventQueue;

struct QueueDirectory {
    fs::path path;
    QueueDirectory() {
        std::string pattern = (fs::temp_directory_path() / "crushwell-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~QueueDirectory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

AnalyticsEvent LevelUp() {
    AnalyticsEvent event;
    event.name = "level_up";
    event.parameters = {{"success", 1}, {"level", 12}};
    return event;
}

void BM_AnalyticsEventAppend(benchmark::State& state) {
    QueueDirectory dir;
    auto queue = EventQueue::Open(dir.path / EventQueue::kFileName, 1 << 30).queue;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        AnalyticsEvent event = LevelUp();
        queue->Append(event);
    }
    for (auto _ : state) {
        AnalyticsEvent event = LevelUp();
        benchmark::DoNotOptimize(queue->Append(event));
    }
}
BENCHMARK(BM_AnalyticsEventAppend)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

// At the cap every append also drops the oldest event.
void BM_AnalyticsEventAppendAtCapacity(benchmark::State& state) {
    QueueDirectory dir;
    auto queue = EventQueue::Open(dir.path / EventQueue::kFileName, 1000).queue;
    for (int i = 0; i < 1000; ++i) {
        AnalyticsEvent event = LevelUp();
        queue->Append(event);
    }
    for (auto _ : state) {
        AnalyticsEvent event = LevelUp();
        benchmark::DoNotOptimize(queue->Append(event));
    }
}
BENCHMARK(BM_AnalyticsEventAppendAtCapacity)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsBatchRead(benchmark::State& state) {
    QueueDirectory dir;
    auto queue = EventQueue::Open(dir.path / EventQueue::kFileName).queue;
    for (int i = 0; i < 2000; ++i) {
        AnalyticsEvent event = LevelUp();
        queue->Append(event);
    }
    for (auto _ : state) benchmark::DoNotOptimize(queue->Oldest(500));
}
BENCHMARK(BM_AnalyticsBatchRead)->Unit(benchmark::kMicrosecond);

}  // namespace
