#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace crushwell {

// Everything the command line can ask for.
struct Options {
    bool headless = false;
    bool realtime = false;
    bool fixedStep = false;
    bool autoplay = false;
    bool dev = false;
    bool offline = false;
    bool reset = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    std::optional<std::string> scene;
    std::optional<std::string> screenshot;
    std::optional<std::string> report;  // a file, or "-" for standard output
    std::optional<int> levels;
    std::optional<long long> frames;
    std::optional<double> maxSeconds;
    std::optional<int> level;
    std::optional<std::string> analyticsUrl;     // the event store's HTTP address
    std::optional<std::string> analyticsTable;
    std::optional<std::string> remoteConfigUrl;
    std::uint32_t seed = 1;
    int width = 540;
    int height = 960;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace crushwell
