/*
 * Takes over the global log sink and threshold while an instance lives, then puts both back, so
 * nested captures must end in reverse order of their creation.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Captures every engine log line (all levels) while it lives.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() : threshold_(engine::Log::Threshold()) {
        engine::Log::SetThreshold(engine::LogLevel::Debug);
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() {
        engine::Log::SetSink(std::move(previous_));
        engine::Log::SetThreshold(threshold_);
    }
    // The installed sink points at this object, and a copy's destructor would restore the saved
    // sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;

private:
    engine::LogLevel threshold_;
    engine::Log::Sink previous_;
};
