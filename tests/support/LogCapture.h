#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Captures every engine log line (all levels) while it lives, then restores the previous sink and threshold.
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
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts logged at this level.
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> found;
        for (const Line& line : lines) {
            if (line.level == level) found.push_back(line.text);
        }
        return found;
    }
    // What follows the prefix in each line that begins with it ("Camera Transition ----> " gives the states).
    std::vector<std::string> After(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const Line& line : lines) {
            if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text.substr(prefix.size()));
        }
        return found;
    }
    bool Contains(std::string_view fragment) const {
        for (const Line& line : lines) {
            if (line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<Line> lines;

private:
    engine::LogLevel threshold_;
    engine::Log::Sink previous_;
};

}  // namespace testsupport
