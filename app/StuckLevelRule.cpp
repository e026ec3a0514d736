#include "app/StuckLevelRule.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace crushwell {
namespace {
// Longer than a frame, shorter than any trip through the menus.
constexpr double kSameStretchSeconds = 0.5;
}  // namespace

AutoPlayer::ScreenRule StuckLevelRule(float giveUpSeconds) {
    struct Watch {
        double shownSince = -1;  // when the home button ("Home", shown only during play) came; negative: not up
        double lastSeen = -1;    // the last moment this rule saw it
        bool gaveUp = false;
    };
    auto watch = std::make_shared<Watch>();
    AutoPlayer::ScreenRule rule;
    rule.name = "stuck level";
    rule.pick = [watch, giveUpSeconds](const AutoPlayer::Buttons& buttons) -> const engine::PressableButton* {
        const engine::PressableButton* home = nullptr;
        for (const engine::PressableButton& button : buttons) {
            if (button.name == "Home") home = &button;
        }
        const double now = engine::Time::time();
        // The player asks the rules in order and stops at the first with a button: while an earlier rule had
        // one (the main menu's prompt after the home tap), this rule was not asked. A gap means a new stretch.
        const bool sameStretch = watch->lastSeen >= 0 && now - watch->lastSeen <= kSameStretchSeconds;
        if (!home || !sameStretch) *watch = Watch{};
        if (!home) return nullptr;
        if (watch->shownSince < 0) watch->shownSince = now;
        watch->lastSeen = now;
        if (now - watch->shownSince < giveUpSeconds) return nullptr;
        if (!watch->gaveUp) {
            engine::Log::Warning("autoplay: no end to this level after " +
                                 std::to_string(static_cast<int>(giveUpSeconds)) + " s: back to the main menu");
            watch->gaveUp = true;
        }
        // Offered until the button goes: the player taps only a button it has seen through a human pause.
        return home;
    };
    return rule;
}

}  // namespace crushwell
