#include "app/CityBuilderRule.h"

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingCard.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CBViewController.h"
#include "citybuilder/CityBuilderManager.h"
#include "data/CurrencyManager.h"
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

const engine::PressableButton* PickInPlacement(const Buttons& buttons) {
    if (CityBuilderManager::GetCurrentState() != Enums::CityBuilderState::Placement) return nullptr;
    CBViewController* screen = CBViewController::instance.get();
    if (!screen || !screen->gameObject().activeInHierarchy() || !screen->cardsReady()) return nullptr;
    if (screen->flowFinalised) return nullptr;  // a purchase is ending the visit, or an advert is under way
    BuildingsDatabase* db = BaseCbMode::Database();
    for (const engine::Ref<BuildingCard>& card : screen->Cards) {
        if (!card) continue;
        const BuildingData* record = db ? db->GetBuildingData(card->ID, card->Variation) : nullptr;
        if (!record || record->IsPurchased() || !Affordable(*record)) continue;
        if (const engine::PressableButton* buy = Pressable(buttons, card->BuyButton.get())) return buy;
        return nullptr;  // the card it wants is still sliding in
    }
    const CBViewRefs* refs = screen->_ViewRefs.get();
    return refs ? Pressable(buttons, refs->BackButton.get()) : nullptr;
}

}  // namespace

AutoPlayer::ScreenRule CityBuilderPlacementRule() { return {"city builder", PickInPlacement}; }

}  // namespace crushwell
