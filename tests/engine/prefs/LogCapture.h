#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

// Collects the log lines written while it lives (warnings and errors), then restores the previous sink and
// threshold.
class LogCapture {
public:
    LogCapture() : threshold_(Log::Threshold()) {
        Log::SetThreshold(LogLevel::Warning);
        previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
            lines_.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() {
        Log::SetSink(std::move(previous_));
        Log::SetThreshold(threshold_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [lineLevel, text] : lines_)
            if (lineLevel == level) found.push_back(text);
        return found;
    }

private:
    LogLevel threshold_;
    Log::Sink previous_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine::test
