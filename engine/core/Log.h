#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Severity of a log line. The order is the order of importance: a threshold shows its own level and all above.
enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

// Kinds a game-side logger may ask for; they map onto levels (error, assert and exception are errors).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Concatenates any streamable values into one string: Str("took ", ms, " ms").
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// The process-wide log. Lines go to standard error unless a sink is installed (tests capture with one).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Write(LogType type, std::string_view message);

    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();
    static bool Enabled(LogLevel level);
    // Replaces the sink; returns the previous one. An empty sink restores standard error.
    static Sink SetSink(Sink sink);

    static std::string_view LevelName(LogLevel level);
    // Parses "error", "warning", "info" or "debug"; false on anything else.
    static bool ParseLevel(std::string_view text, LogLevel& level);
};

}  // namespace engine
