#include "app/AutoPlayer.h"

#include <chrono>

#include "demolition/EnvironmentController.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RunStats.h"

namespace crushwell {

AutoPlayer::ScreenRule AutoPlayer::ScreenRule::TapText(std::string name, std::string text) {
    return {std::move(name), [text = std::move(text)](const Buttons& buttons) -> const engine::PressableButton* {
                for (const engine::PressableButton& button : buttons) {
                    if (button.text() == text) return &button;
                }
                return nullptr;
            }};
}

namespace {
// The complete button stays on screen for a moment after it has done its work: tapped once a level.
AutoPlayer::ScreenRule CompleteTheLevel() {
    AutoPlayer::ScreenRule tap = AutoPlayer::ScreenRule::TapText("gameplay", "COMPLETE");
    return {tap.name, [pick = tap.pick](const AutoPlayer::Buttons& buttons) -> const engine::PressableButton* {
                return Crushwell::EnvironmentController::IsGameCompleted() ? nullptr : pick(buttons);
            }};
}
}  // namespace

std::vector<AutoPlayer::ScreenRule> AutoPlayer::DefaultRules() {
    return {ScreenRule::TapText("test level", "PLAY"), ScreenRule::TapText("main menu", "TAP TO PLAY"),
            ScreenRule::TapText("level complete", "No Thanks"), ScreenRule::TapText("level failed", "RETRY"),
            CompleteTheLevel()};
}

AutoPlayer::AutoPlayer(std::uint32_t seed) : rules_(DefaultRules()), random_(seed) {}

void AutoPlayer::AddRule(ScreenRule rule, std::size_t at) {
    rules_.insert(rules_.begin() + static_cast<std::ptrdiff_t>(std::min(at, rules_.size())), std::move(rule));
}

// Whole numbers of the generator mapped by hand, so that the pauses are the same on every build.
float AutoPlayer::HumanPause() {
    const double share = static_cast<double>(random_()) / 4294967296.0;
    return kMinPause + static_cast<float>(share) * (kMaxPause - kMinPause);
}

void AutoPlayer::Update() {
    // The bot is no part of the game: its time and its allocations are kept out of the game's figures.
    engine::AllocationCounter::Excluded notCounted;
    const auto start = std::chrono::steady_clock::now();
    Act();
    engine::RunStats::AddBotSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void AutoPlayer::Act() {
    engine::UISystem* ui = engine::UISystem::Current();
    const Buttons buttons = ui ? ui->PressableButtons() : Buttons();
    const engine::PressableButton* chosen = nullptr;
    const ScreenRule* rule = nullptr;
    for (const ScreenRule& candidate : rules_) {
        if ((chosen = candidate.pick(buttons))) {
            rule = &candidate;
            break;
        }
    }
    if (!chosen) {
        pending_.reset();
        if (policy_) policy_->Play(engine::Time::unscaledDeltaTime());
        return;
    }
    const double now = engine::Time::unscaledTime();
    const std::string text = chosen->text();
    if (!pending_ || pending_->text != text) {
        pending_ = Pending{text, now + HumanPause()};  // seen just now: a person takes a moment
        return;
    }
    if (now < pending_->due) return;
    if (ui->Tap(text)) {
        engine::Log::Info("autoplay: " + rule->name + ": tap \"" + text + "\"");
        taps_.push_back(text);
    }
    // Should the button still be there once the tap has landed, it is tapped again after another pause.
    pending_ = Pending{text, now + HumanPause()};
}

}  // namespace crushwell
