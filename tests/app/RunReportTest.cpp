#include <gtest/gtest.h>

#include "app/RunReport.h"
#include "engine/core/RunStats.h"
#include "engine/core/World.h"

using crushwell::FrameSample;
using crushwell::RunReport;

namespace {

FrameSample Frame(bool before, bool after, std::uint64_t allocations, bool fracture = false, double botMs = 0) {
    FrameSample frame;
    frame.simMs = 1;
    frame.wallSeconds = 0.001;
    frame.inPlay = after;
    frame.wholeInPlay = before && after;
    frame.allocations = allocations;
    frame.fracture = fracture;
    frame.botMs = botMs;
    return frame;
}

}  // namespace

// Steady play is the frames wholly in play without a fracture event: the frame a level starts in (its screens and
// bodies are made then) and the frames after play are not; fracture frames are reported apart.
TEST(RunReportTest, AllocationsCountOverSteadyPlayWithFracturesApart) {
    engine::RunStats::Reset();
    engine::World world;
    RunReport report;
    report.AddFrame(Frame(false, false, 500));       // the menu
    report.AddFrame(Frame(false, true, 3000));       // the level starts
    report.AddFrame(Frame(true, true, 0));
    report.AddFrame(Frame(true, true, 2));
    report.AddFrame(Frame(true, true, 900, true));   // a building breaks
    report.AddFrame(Frame(true, true, 1, false, 0.5));
    report.AddFrame(Frame(true, false, 40, false, 0.5));  // the level ends
    const engine::Value figures = report.Build("levels", engine::Value::MakeObject());
    auto figure = [&](const char* key) { return figures.find(key)->asNumber(); };
    EXPECT_DOUBLE_EQ(figure("allocs_per_frame"), 1.0);  // (0 + 2 + 1) / 3
    EXPECT_EQ(figures.find("fracture_frames")->asInteger(), 1);
    EXPECT_DOUBLE_EQ(figure("allocs_per_fracture_frame"), 900);
    EXPECT_DOUBLE_EQ(figure("bot_ms_mean"), 0.143);  // 1 ms over 7 frames, to three places
}
