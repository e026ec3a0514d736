#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects the log lines written while it lives (warnings and errors), then restores the previous sink and
// threshold.
class LogCapture {
public:
    LogCapture() : threshold_(engine::Log::Threshold()) {
        engine::Log::SetThreshold(engine::LogLevel::Warning);
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            lines_.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() {
        engine::Log::SetSink(std::move(previous_));
        engine::Log::SetThreshold(threshold_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [lineLevel, text] : lines_)
            if (lineLevel == level) found.push_back(text);
        return found;
    }

private:
    engine::LogLevel threshold_;
    engine::Log::Sink previous_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace testsupport
