#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "support/TempDir.h"

namespace testsupport {

// The whole game started in-process, headless, on a temporary save: for scenario tests. It plays offline, so no
// advert covers the screens a test taps through, unless it is asked to play with the adverts on.
class GameRun {
public:
    enum class Adverts { Off, On };
    explicit GameRun(std::vector<std::string> extraArguments = {}, std::string assets = CRUSHWELL_ASSET_DIR,
                     Adverts adverts = Adverts::Off);
    ~GameRun();

    crushwell::GameSession& session() { return *session_; }
    engine::World& world() { return session_->world(); }
    const TempDir& data() const { return data_; }
    // Runs frames; false when the run ended early.
    bool Frames(int count);
    // Runs frames until the condition holds; false when it did not within `maxFrames`.
    bool Until(const std::function<bool()>& condition, int maxFrames = 2000);
    bool Seconds(double gameSeconds) { return Frames(static_cast<int>(gameSeconds / 0.02 + 0.5)); }

private:
    TempDir data_;
    std::unique_ptr<crushwell::GameSession> session_;
};

}  // namespace testsupport
