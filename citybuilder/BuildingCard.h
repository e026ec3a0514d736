#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/Shared/BuildingInfo.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// One variation on the card list: its picture, price in bricks, reward in cash, the advert face for a variation
// obtained by watching an advert, the level number and the buy button.
class BuildingCard : public engine::Behaviour {
public:
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Label> TextLevelCount;
    engine::Ref<engine::Label> TextReward;
    engine::Ref<engine::Label> TextBuildingPrice;
    engine::Ref<engine::Transform> BuildingContainer;
    engine::Ref<engine::GameObject> RV_Group;
    engine::Ref<engine::GameObject> Unlocked_Group;

    engine::Ref<engine::GameObject> Building;
    Enums::BuildingID ID = Enums::BuildingID::Building_1;
    // The variation it offers (the card screen finds a bought variation's card by it).
    Enums::VariationID Variation = Enums::VariationID::Variation_1;

    Enums::BuildingID GetID() const { return ID; }

    void Initialize(const BuildingInfo& _Struct);
    void OnBuildingUnlocked(const BuildingInfo& _Info);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
