#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace Keel::Log {

// The game's own log. Silent on phones unless ShowLogsOnDevice is set, so that release builds on devices do
// not spend time on log lines; everywhere else it writes to the engine log.
class LogSystem {
public:
    LogSystem() = delete;

    static inline bool ShowLogsOnDevice = false;

    // Error goes to the engine's error log, Warning to its warning log, everything else (Log, Assert,
    // Exception) to the normal log.
    static void Log(engine::LogType type, std::string_view message);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(engine::LogType type,
                                                                                 const T& message) {
        if (!Writes()) return;
        Log(type, std::string_view(engine::Str(message)));
    }

    // Whether the game runs on a phone. Decided by the build; tests set it to see the phone behaviour.
    static bool IsMobilePlatform();
    static void SetMobilePlatform(bool mobile);

private:
    static bool Writes();
};

}  // namespace Keel::Log
