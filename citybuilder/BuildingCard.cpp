/*
 * Fills one card from the catalogue and turns a press of its button into the callback its creator
 * supplied. Initialize carries the work: it looks the record up through BaseCbMode's database,
 * writes the labels, picks the advert or the normal face, places the picture and arms the button
 * last. The card changes neither catalogue nor save. It hears unlock events only while enabled.
 */
#include "citybuilder/BuildingCard.h"

#include <string>

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingsDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "frame/Events/CityBuilder.h"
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
    // Cleared before the lookup, so filling a card again never stacks callbacks, and a card
    // without a record is left with a button that does nothing.
    BuyButton->onClick.RemoveAllListeners();
    BuildingsDatabase* db = BaseCbMode::Database();
    BuildingData* record = db ? db->GetBuildingData(_Struct.BuildingID, _Struct.VariationID) : nullptr;
    if (!record) {
        engine::Log::Error("no catalogue record for the card of " + ToString(ID) + " " + ToString(Variation));
        return;
    }
    // Only an advert variation not yet unlocked shows the advert face; one of the Locked kind
    // shows the normal face with its price.
    const bool advert = record->IsRvLocked();
    RV_Group->SetActive(advert);
    Unlocked_Group->SetActive(!advert);
    TextReward->SetText(std::to_string(record->Reward));
    TextBuildingPrice->SetText(std::to_string(record->Price));
    TextLevelCount->SetText(Utility::LevelText(EventManager::DoFireGetTotalLevelsEvent()));
    if (engine::Template* picture = record->GetCardBuildingObject()) {
        Building = &engine::World::Current().Instantiate(picture->root(), &*BuildingContainer);
    }
    // The callback and both ids are captured by value, so a later press does not depend on _Struct
    // still being alive.
    BuyButton->onClick.AddListener([callback = _Struct.Callback, id = ID, variation = Variation] {
        if (callback) callback(id, variation);
    });
}

void BuildingCard::OnBuildingUnlocked(const BuildingInfo& _Info) {
    if (_Info.BuildingID == ID) engine::Log::Info(ToString(ID) + " card is unlocked.");
}

REFLECT_COMPONENT(BuildingCard, "BuildingCard") {
    type.Field("BuyButton", &BuildingCard::BuyButton).Required()
        .Field("TextLevelCount", &BuildingCard::TextLevelCount).Required()
        .Field("TextReward", &BuildingCard::TextReward).Required()
        .Field("TextBuildingPrice", &BuildingCard::TextBuildingPrice).Required()
        .Field("BuildingContainer", &BuildingCard::BuildingContainer).Required()
        .Field("RV_Group", &BuildingCard::RV_Group).Required()
        .Field("Unlocked_Group", &BuildingCard::Unlocked_Group).Required();
}
