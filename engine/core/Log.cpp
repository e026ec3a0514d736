/*
 * Filters log lines by level and hands those that pass to the installed sink, or to standard error
 * when there is none. The threshold and the sink live in one shared state, and one mutex guards
 * both.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the analytics worker may log off the main thread
    LogLevel threshold = LogLevel::Warning;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Held during the sink call too, so lines reach the sink one at a time. The mutex is not
    // recursive: a sink must not log or change the log settings itself.
    std::lock_guard lock(state.mutex);
    // A larger number is less important: at threshold Warning (1), Info (2) is dropped and Error
    // (0) passes.
    if (static_cast<int>(level) > static_cast<int>(state.threshold)) return;
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                 static_cast<int>(message.size()), message.data());
}

void Log::Write(LogType type, std::string_view message) {
    switch (type) {
        case LogType::Warning: Write(LogLevel::Warning, message); break;
        case LogType::Log: Write(LogLevel::Info, message); break;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: Write(LogLevel::Error, message); break;
    }
}

void Log::SetThreshold(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().threshold = level;
}

LogLevel Log::Threshold() {
    std::lock_guard lock(State().mutex);
    return State().threshold;
}

bool Log::Enabled(LogLevel level) { return static_cast<int>(level) <= static_cast<int>(Threshold()); }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
        case LogLevel::Debug: return "debug";
    }
    return "?";
}

// The match is exact, so "Error" fails, and on failure the caller's level keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    for (LogLevel candidate : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug}) {
        if (text == LevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace engine
