/*
 * Provides two screen rules for the autoplay player. Each rule looks at the buttons that can be
 * pressed and returns one to tap, or null to leave the choice to other rules. The upgrade rule
 * carries state from call to call in an UpgradeShopper, which decides once per value of the level
 * counter and then keeps to that decision. The unlock rule keeps no state: it wraps a plain text
 * rule and lets it through only while a rewarded advert is available.
 */
#include "app/ProgressionRules.h"

#include <memory>
#include <random>

#include "data/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frame/Events/EventManager.h"
#include "progression/RewardedAdvert.h"
#include "progression/VehicleUpdradeView.h"
#include "progression/VehicleUpgradeCard.h"
#include "screens/MainMenu/MainMenuView.h"

namespace crushwell {

namespace {

using Buttons = AutoPlayer::Buttons;

// Matches by object identity, since several cards may carry the same button text. The result
// points into `buttons` and is valid no longer than that list.
const engine::PressableButton* Pressable(const Buttons& buttons, const engine::Button* button) {
    if (!button) return nullptr;
    for (const engine::PressableButton& candidate : buttons) {
        if (candidate.object && candidate.object.get() == &button->gameObject()) return &candidate;
    }
    return nullptr;
}

bool Affordable(const VehicleUpgradeCard& card) {
    // Data and the top level are tested first, so Price is asked only of a card that can still
    // rise.
    return card.Data && !card.Data->IsAtTop() &&
           Keel::Currency::CurrencyManager::HasSufficientCurrency(Keel::Currency::Currency::Cash, card.Data->Price());
}

const VehicleUpgradeCard* CheapestAffordable(const VehicleUpdradeView& panel) {
    const VehicleUpgradeCard* cheapest = nullptr;
    for (const VehicleUpgradeCard* card : panel.Cards()) {
        if (!card || !Affordable(*card)) continue;
        // The strict comparison keeps the earlier card when two cost the same.
        if (!cheapest || card->Data->Price() < cheapest->Data->Price()) cheapest = card;
    }
    return cheapest;
}

// Names no button on screen: picking it holds the other rules back while tapping it does nothing.
const engine::PressableButton kWaitForTheCard{{}, "(the upgrade card sliding in)", {}, {}, {}, {}};

// One decision per menu visit (a visit is known by the level counter), one purchase at most.
struct UpgradeShopper {
    std::mt19937 random;
    int decidedAtLevel = -1;
    bool wantsToBuy = false;

    explicit UpgradeShopper(std::uint32_t seed) : random(seed ^ 0x5eed'c0deu) {}

    const engine::PressableButton* Pick(const Buttons& buttons) {
        MainMenuView* menu = MainMenuView::instance.get();
        if (!menu || !menu->gameObject().activeInHierarchy() || !menu->_ViewRefs) return nullptr;
        VehicleUpdradeView* panel = menu->_ViewRefs->VehicleUpdradeView.get();
        if (!panel || !panel->gameObject().activeInHierarchy()) return nullptr;
        const int level = Keel::Events::EventManager::DoFireGetCurrentLevelEvent();
        if (level != decidedAtLevel) {
            decidedAtLevel = level;
            // Drawn once per visit, because Pick runs again and again while the menu shows:
            // remainders 1 and 2 mean buy, 0 means not.
            wantsToBuy = random() % 3 != 0;
            boughtBefore = Levels(*panel);
        }
        // A changed sum of levels shows that the purchase went through: cards at 2, 3 and 1 sum to
        // 6, and at 7 the shopper is done until the level counter changes.
        if (!wantsToBuy || Levels(*panel) != boughtBefore) return nullptr;
        const VehicleUpgradeCard* card = CheapestAffordable(*panel);
        if (!card) return nullptr;
        const engine::PressableButton* buy = Pressable(buttons, card->UpgradeButton.get());
        // The card is still sliding in: a player who means to buy waits for it rather than starting the level.
        return buy ? buy : &kWaitForTheCard;
    }

private:
    static int Levels(const VehicleUpdradeView& panel) {
        int sum = 0;
        for (const VehicleUpgradeCard* card : panel.Cards()) {
            if (card && card->Data) sum += card->Data->Level();
        }
        return sum;
    }
    int boughtBefore = 0;
};

}  // namespace

AutoPlayer::ScreenRule UpgradeCardRule(std::uint32_t seed) {
    // Shared ownership lets copies of the rule work on one shopper, so they cannot decide or buy
    // separately.
    auto shopper = std::make_shared<UpgradeShopper>(seed);
    return {"upgrade cards", [shopper](const Buttons& buttons) { return shopper->Pick(buttons); }};
}

AutoPlayer::ScreenRule VehicleUnlockRule() {
    AutoPlayer::ScreenRule unlock = AutoPlayer::ScreenRule::TapText("vehicle unlock", "Unlock");
    // The inner pick is copied into the lambda because `unlock` ends with this function.
    return {unlock.name, [pick = unlock.pick](const Buttons& buttons) -> const engine::PressableButton* {
                return RewardedAdvert::IsAvailable() ? pick(buttons) : nullptr;
            }};
}

}  // namespace crushwell
