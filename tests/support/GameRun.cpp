/*
 * Starts a game session from a built command line and steps it frame by frame. The seed is fixed
 * and the save folder is fresh, so runs start alike, and a start that fails throws instead of
 * leaving a run without a session.
 */
#include "support/GameRun.h"

#include <stdexcept>

namespace testsupport {

GameRun::GameRun(std::vector<std::string> extraArguments, std::string assets, Adverts adverts) {
    std::vector<std::string> arguments = {"--headless", "--data-dir", data_.str(), "--assets", assets, "--seed", "7"};
    if (adverts == Adverts::Off) arguments.push_back("--offline");
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    crushwell::ParseResult parsed = crushwell::ParseCommandLine(arguments);
    if (!parsed.error.empty()) throw std::runtime_error(parsed.error);
    parsed.options.logLevel = engine::LogLevel::Error;
    int exitCode = 0;
    std::string error;
    session_ = crushwell::GameSession::Start(parsed.options, exitCode, error);
    if (!session_) throw std::runtime_error("the game did not start (" + std::to_string(exitCode) + "): " + error);
}

// Ends the session while its data directory still exists.
GameRun::~GameRun() { session_.reset(); }

bool GameRun::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!session_->Step()) return false;
    }
    return true;
}

bool GameRun::Until(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        // The run has ended, but its last step may have met the condition, so it is tested once
        // more.
        if (!session_->Step()) return condition();
    }
    return condition();
}

}  // namespace testsupport
