#include "citybuilder/BuildingCard.h"

#include <string>

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingsDatabase.h"
#include "citybuilder/CityBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Utilities/Utility.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

void BuildingCard::OnEnable() { CityBuilder::OnBuildingUnlocked += Handler(this, &BuildingCard::OnBuildingUnlocked); }

void BuildingCard::OnDisable() { CityBuilder::OnBuildingUnlocked -= Handler(this, &BuildingCard::OnBuildingUnlocked); }

void BuildingCard::OnDestroy() {
    if (Building) engine::World::Current().Destroy(*Building);
}

void BuildingCard::Initialize(const BuildingInfo& _Struct) {
    ID = _Struct.BuildingID;
    Variation = _Struct.VariationID;
    if (BuyButton) BuyButton->onClick.RemoveAllListeners();
    BuildingsDatabase* db = BaseCbMode::Database();
    BuildingData* record = db ? db->GetBuildingData(_Struct.BuildingID, _Struct.VariationID) : nullptr;
    if (!record) {
        engine::Log::Error("no catalogue record for the card of " + ToString(ID) + " " + ToString(Variation));
        return;
    }
    const bool advert = record->IsRvLocked();
    if (RV_Group) RV_Group->SetActive(advert);
    if (Unlocked_Group) Unlocked_Group->SetActive(!advert);
    if (TextReward) TextReward->SetText(std::to_string(record->Reward));
    if (TextBuildingPrice) TextBuildingPrice->SetText(std::to_string(record->Price));
    if (TextLevelCount) TextLevelCount->SetText(Utility::LevelText(EventManager::DoFireGetTotalLevelsEvent()));
    if (engine::Template* picture = record->GetCardBuildingObject()) {
        Building = &engine::World::Current().Instantiate(picture->root(), BuildingContainer.get());
    }
    if (BuyButton) {
        BuyButton->onClick.AddListener([callback = _Struct.Callback, id = ID, variation = Variation] {
            if (callback) callback(id, variation);
        });
    }
}

void BuildingCard::OnBuildingUnlocked(const BuildingInfo& _Info) {
    if (_Info.BuildingID == ID) engine::Log::Info(ToString(ID) + " card is unlocked.");
}

REFLECT_COMPONENT(BuildingCard, "BuildingCard") {
    type.Field("BuyButton", &BuildingCard::BuyButton)
        .Field("TextLevelCount", &BuildingCard::TextLevelCount)
        .Field("TextReward", &BuildingCard::TextReward)
        .Field("TextBuildingPrice", &BuildingCard::TextBuildingPrice)
        .Field("BuildingContainer", &BuildingCard::BuildingContainer)
        .Field("RV_Group", &BuildingCard::RV_Group)
        .Field("Unlocked_Group", &BuildingCard::Unlocked_Group);
}
