#include "app/StuckLevelRule.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "frame/Events/EventManager.h"

namespace crushwell {

namespace {

// How far the machine may rock in place (metres) and still count as lying where it lies.
constexpr float kStillMetres = 0.5f;
// The rule is asked only while no earlier rule has a button (the main menu's prompt wins over it): a gap this
// long (seconds) since it last saw the home button means the display went and a new level came.
constexpr double kNewDisplayGap = 0.5;

const engine::PressableButton* HomeButton(const AutoPlayer::Buttons& buttons) {
    for (const engine::PressableButton& button : buttons) {
        if (button.name == "Home") return &button;  // shown only during play
    }
    return nullptr;
}

// The player's machine when it is tipped past the limit; nullptr when it stands on its tracks (or is not there).
const engine::Transform* OverturnedVehicle() {
    const engine::Transform* vehicle = Keel::Events::EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get();
    if (!vehicle) return nullptr;
    const float upright = std::cos(kOverturnedDegrees * engine::Mathf::Deg2Rad);
    return vehicle->up().y < upright ? vehicle : nullptr;
}

class StuckLevelWatch {
public:
    StuckLevelWatch(float giveUpSeconds, float overturnedSeconds)
        : giveUpSeconds_(giveUpSeconds), overturnedSeconds_(overturnedSeconds) {}

    const engine::PressableButton* Pick(const AutoPlayer::Buttons& buttons) {
        const engine::PressableButton* home = HomeButton(buttons);
        const double looked = engine::Time::unscaledTime();
        const bool newDisplay = lastLooked_ >= 0 && looked - lastLooked_ > kNewDisplayGap;
        if (!home || newDisplay) *this = StuckLevelWatch(giveUpSeconds_, overturnedSeconds_);  // a new count
        if (!home) return nullptr;
        lastLooked_ = looked;
        if (givingUp_) return home;
        const double now = engine::Time::time();
        if (shownSince_ < 0) shownSince_ = now;
        if (now - shownSince_ >= giveUpSeconds_) {
            GiveUp("no end to this level after " + std::to_string(static_cast<int>(giveUpSeconds_)) + " s");
        } else if (LyingOverturned(now) >= overturnedSeconds_) {
            GiveUp("the machine has lain tipped over for " + std::to_string(static_cast<int>(overturnedSeconds_)) +
                   " s");
        }
        return givingUp_ ? home : nullptr;
    }

private:
    // Seconds the machine has lain overturned in one place; 0 while it stands or moves.
    double LyingOverturned(double now) {
        const engine::Transform* vehicle = OverturnedVehicle();
        if (!vehicle || (overturnedSince_ >= 0 && (vehicle->position() - overturnedAt_).magnitude() > kStillMetres)) {
            overturnedSince_ = -1;
        }
        if (!vehicle) return 0;
        if (overturnedSince_ < 0) {
            overturnedSince_ = now;
            overturnedAt_ = vehicle->position();
        }
        return now - overturnedSince_;
    }

    void GiveUp(const std::string& why) {
        engine::Log::Warning("autoplay: " + why + ": back to the main menu");
        givingUp_ = true;
    }

    float giveUpSeconds_;
    float overturnedSeconds_;
    double lastLooked_ = -1;  // unscaled time of the last look at the home button
    double shownSince_ = -1;  // when the home button first appeared
    double overturnedSince_ = -1;
    engine::Vector3 overturnedAt_;
    bool givingUp_ = false;
};

}  // namespace

AutoPlayer::ScreenRule StuckLevelRule(float giveUpSeconds, float overturnedSeconds) {
    auto watch = std::make_shared<StuckLevelWatch>(giveUpSeconds, overturnedSeconds);
    return {"stuck level", [watch](const AutoPlayer::Buttons& buttons) { return watch->Pick(buttons); }};
}

}  // namespace crushwell
