#include "app/StuckLevelRule.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace crushwell {

AutoPlayer::ScreenRule StuckLevelRule(float giveUpSeconds) {
    // When the home button ("Home", shown only during play) first appeared; negative while it is not there.
    auto shownSince = std::make_shared<double>(-1);
    AutoPlayer::ScreenRule rule;
    rule.name = "stuck level";
    rule.pick = [shownSince, giveUpSeconds](const AutoPlayer::Buttons& buttons) -> const engine::PressableButton* {
        const engine::PressableButton* home = nullptr;
        for (const engine::PressableButton& button : buttons) {
            if (button.name == "Home") home = &button;
        }
        const double now = engine::Time::time();
        if (!home) {
            *shownSince = -1;
            return nullptr;
        }
        if (*shownSince < 0) *shownSince = now;
        if (now - *shownSince < giveUpSeconds) return nullptr;
        engine::Log::Warning("autoplay: no end to this level after " + std::to_string(static_cast<int>(giveUpSeconds)) +
                             " s: back to the main menu");
        *shownSince = -1;
        return home;
    };
    return rule;
}

}  // namespace crushwell
