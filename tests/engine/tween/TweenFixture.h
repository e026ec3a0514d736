#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

// A world driven in steps of 0.02 s. A tween made between frames first advances in the next frame, so after
// Frames(n) it has run n x 0.02 s.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void Frames(int count, double step = kStep) {
        for (int i = 0; i < count; ++i) world.Frame(step);
    }
    // Runs whole frames of 0.02 s for `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }
    engine::Transform& NewTransform(const std::string& name = "Target") {
        return world.CreateObject(name).transform();
    }

    engine::World world;
};

// Collects warnings written while it lives.
class LogCapture {
public:
    LogCapture() {
        previousThreshold_ = engine::Log::Threshold();
        engine::Log::SetThreshold(engine::LogLevel::Warning);
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        engine::Log::SetSink(previous_);
        engine::Log::SetThreshold(previousThreshold_);
    }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
    engine::LogLevel previousThreshold_;
};
