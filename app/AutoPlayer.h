#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/ui/UISystem.h"

namespace crushwell {

// The built-in player of --autoplay. It plays the way a person does: it looks at the buttons a player could
// press now and taps one through the UI, after a short human pause; it never fires the game's events itself.
//
// What it taps is an ordered list of screen rules, the first rule that finds its button winning. While no rule
// finds one (a level in play), the play policy acts, if there is one. Later work extends it without changing
// it: a rule to buy a card in the city builder, a policy that drives the vehicle.
class AutoPlayer final : public engine::Subsystem {
public:
    using Buttons = std::vector<engine::PressableButton>;

    struct ScreenRule {
        std::string name;  // for the log
        // The button to tap among those pressable now, or nullptr when this rule has nothing to do.
        std::function<const engine::PressableButton*(const Buttons&)> pick;

        // A rule that taps the button showing this text (its label, or its name when it has none).
        static ScreenRule TapText(std::string name, std::string text);
    };

    // What the player does while no screen rule applies.
    class PlayPolicy {
    public:
        virtual ~PlayPolicy() = default;
        virtual void Play(float deltaSeconds) = 0;
    };

    // The human pause before each tap, in seconds of game time (unscaled).
    static constexpr float kMinPause = 0.5f;
    static constexpr float kMaxPause = 1.0f;

    // With the rules of the screens the game has: the test mode's play button, the main menu's prompt, the
    // level-complete screen's "No Thanks", the fail screen's "RETRY" and the gameplay display's complete button
    // (offered once most of the level is down).
    explicit AutoPlayer(std::uint32_t seed);

    static std::vector<ScreenRule> DefaultRules();
    // Earlier rules win; `at` past the end appends.
    void AddRule(ScreenRule rule, std::size_t at = static_cast<std::size_t>(-1));
    void SetPlayPolicy(std::unique_ptr<PlayPolicy> policy) { policy_ = std::move(policy); }
    const std::vector<ScreenRule>& rules() const { return rules_; }

    void Update() override;

    // The texts tapped so far, in order (tests, the log).
    const std::vector<std::string>& taps() const { return taps_; }

private:
    struct Pending {
        std::string text;
        double due = 0;
    };
    float HumanPause();
    void Act();

    std::vector<ScreenRule> rules_;
    std::unique_ptr<PlayPolicy> policy_;
    std::optional<Pending> pending_;
    std::vector<std::string> taps_;
    std::mt19937 random_;
};

}  // namespace crushwell
