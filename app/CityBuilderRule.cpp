#include "app/CityBuilderRule.h"

#include <memory>
#include <set>

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingCard.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBViewController.h"
#include "citybuilder/CityBuilderManager.h"
#include "data/CurrencyManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"

namespace crushwell {

namespace {

using Buttons = AutoPlayer::Buttons;

bool Affordable(const BuildingData& record) {
    if (record.IsRvLocked()) return BaseCbMode::IsRewardedAdAvailable();
    return Keel::Currency::CurrencyManager::HasSufficientCurrency(Keel::Currency::Currency::Brick, record.Price);
}

const engine::PressableButton* Pressable(const Buttons& buttons, const engine::Button* button) {
    if (!button) return nullptr;
    for (const engine::PressableButton& candidate : buttons) {
        if (candidate.object && candidate.object.get() == &button->gameObject()) return &candidate;
    }
    return nullptr;
}

// The card the player is after and since when: a purchase that does not go through (the save refused it)
// leaves the card on screen, and a player who has tried it for a few seconds (a few taps) gives up on it.
struct Attempts {
    const BuildingCard* card = nullptr;
    double since = 0;
    std::set<const BuildingCard*> givenUp;
    static constexpr double kGiveUpAfterSeconds = 4;
};

const engine::PressableButton* PickInPlacement(const Buttons& buttons, Attempts& attempts) {
    if (CityBuilderManager::GetCurrentState() != Enums::CityBuilderState::Placement) return nullptr;
    CBViewController* screen = CBViewController::instance.get();
    if (!screen || !screen->gameObject().activeInHierarchy() || !screen->cardsReady()) return nullptr;
    if (screen->flowFinalised) return nullptr;  // a purchase is ending the visit, or an advert is under way
    BuildingsDatabase* db = BaseCbMode::Database();
    for (const engine::Ref<BuildingCard>& card : screen->Cards) {
        if (!card) continue;
        const BuildingData* record = db ? db->GetBuildingData(card->ID, card->Variation) : nullptr;
        if (!record || record->IsPurchased() || !Affordable(*record)) continue;
        if (attempts.givenUp.count(card.get())) continue;
        const engine::PressableButton* buy = Pressable(buttons, card->BuyButton.get());
        if (buy) return buy;
        return nullptr;  // the card it wants is still sliding in
    }
    const CBViewRefs* refs = screen->_ViewRefs.get();
    return refs ? Pressable(buttons, refs->BackButton.get()) : nullptr;
}

// Keeps the time the player has been after the same card (a pick is asked for every frame).
const engine::PressableButton* TimedPick(const Buttons& buttons, Attempts& attempts) {
    // A new visit, new cards.
    if (CityBuilderManager::GetCurrentState() != Enums::CityBuilderState::Placement) attempts = Attempts{};
    const engine::PressableButton* pick = PickInPlacement(buttons, attempts);
    const BuildingCard* card = pick && pick->object ? pick->object->GetComponentInParent<BuildingCard>() : nullptr;
    const double now = engine::Time::unscaledTime();
    if (card != attempts.card) {
        attempts.card = card;
        attempts.since = now;
    }
    if (card && now - attempts.since > Attempts::kGiveUpAfterSeconds) attempts.givenUp.insert(card);
    return pick;
}

}  // namespace

AutoPlayer::ScreenRule CityBuilderPlacementRule() {
    auto attempts = std::make_shared<Attempts>();
    return {"city builder", [attempts](const Buttons& buttons) { return TimedPick(buttons, *attempts); }};
}

}  // namespace crushwell
