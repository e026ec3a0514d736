#include "app/StuckLevelRule.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace crushwell {

AutoPlayer::ScreenRule StuckLevelRule(float giveUpSeconds) {
    // When the home button ("Home", shown only during play) first appeared; negative while it is not there.
    auto shownSince = std::make_shared<double>(-1);
    auto gaveUp = std::make_shared<bool>(false);
    AutoPlayer::ScreenRule rule;
    rule.name = "stuck level";
    rule.pick = [shownSince, gaveUp, giveUpSeconds](const AutoPlayer::Buttons& buttons) -> const engine::PressableButton* {
        const engine::PressableButton* home = nullptr;
        for (const engine::PressableButton& button : buttons) {
            if (button.name == "Home") home = &button;
        }
        const double now = engine::Time::time();
        if (!home) {
            *shownSince = -1;
            *gaveUp = false;
            return nullptr;
        }
        if (*shownSince < 0) *shownSince = now;
        if (now - *shownSince < giveUpSeconds) return nullptr;
        if (!*gaveUp) {
            engine::Log::Warning("autoplay: no end to this level after " +
                                 std::to_string(static_cast<int>(giveUpSeconds)) + " s: back to the main menu");
            *gaveUp = true;
        }
        // Offered until the button goes: the player taps only a button it has seen through a human pause.
        return home;
    };
    return rule;
}

}  // namespace crushwell
