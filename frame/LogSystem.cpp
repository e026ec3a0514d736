/*
 * Filters the game's log lines and forwards them to the engine log. Each message first passes
 * Writes, which refuses only when the platform flag says phone and ShowLogsOnDevice is off.
 */
#include "frame/LogSystem.h"

namespace Keel::Log {
namespace {

constexpr bool BuiltForPhone() {
#if defined(__ANDROID__) || defined(CRUSHWELL_IOS)
    return true;
#else
    return false;
#endif
}

// The build's answer is only the starting value: it is read once, and SetMobilePlatform then
// overwrites it through the returned reference.
bool& MobilePlatform() {
    static bool mobile = BuiltForPhone();
    return mobile;
}

}  // namespace

bool LogSystem::IsMobilePlatform() {
    return MobilePlatform();
}
void LogSystem::SetMobilePlatform(bool mobile) {
    MobilePlatform() = mobile;
}

bool LogSystem::Writes() {
    return !IsMobilePlatform() || ShowLogsOnDevice;
}

void LogSystem::Log(engine::LogType type, std::string_view message) {
    if (!Writes()) return;
    switch (type) {
        case engine::LogType::Error:
            engine::Log::Write(engine::LogType::Error, message);
            break;
        case engine::LogType::Warning:
            engine::Log::Write(engine::LogType::Warning, message);
            break;
        case engine::LogType::Log:
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            engine::Log::Write(engine::LogType::Log, message);
            break;
    }
}

}  // namespace Keel::Log
