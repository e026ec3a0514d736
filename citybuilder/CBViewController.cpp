/*
 * Shows a card for each variation still to be bought and turns presses into CityBuilder events.
 * Show starts a routine that clears the old cards, waits, and makes new ones from the current
 * level's set. A card press passes through HandleOnClick to the event; when a purchase is
 * announced, the matching card is removed and the rest close up. The flag flowFinalised stands
 * between the player and both the cards and the back button, and the modes set or clear it through
 * the static instance.
 */
#include "citybuilder/CBViewController.h"

#include <algorithm>

#include "citybuilder/BaseCbMode.h"
#include "citybuilder/BuildingCard.h"
#include "citybuilder/BuildingsDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Shared/BuildingInfo.h"
#include "screens/Currency/BrickView.h"
#include "screens/Currency/CurrencyView.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

void CBViewController::Show(const std::any& model) {
    BaseUIViewController<CBViewRefs>::Show(model);
    // Clears the hold that the previous visit left behind; otherwise the back button and cards
    // would ignore every press.
    ReleaseFlow();
    instance = this;
    // A routine still in its delay from an earlier Show would wake after the new one had cleared
    // the list and add a second row of cards.
    if (*_cardRoutine) StopRoutine(*_cardRoutine);
    *_cardRoutine = StartRoutine(MakeCards());
    UpdateCurrency();
}

void CBViewController::InitializeButtons() {
    _ViewRefs->BackButton->onClick.AddListener([this] { OnBackButtonClicked(); });
    _ViewRefs->CancelButton->onClick.AddListener([this] { OnCancelButtonPressed(); });
}

void CBViewController::RegisterEvents() {
    CityBuilder::OnBuildingPurchased += Handler(this, &CBViewController::OnBuildingPurchaseSuccessful);
    CityBuilder::OnPlacementBegins += Handler(this, &CBViewController::OnPlacementBegins);
    CityBuilder::OnPlacementCancelled += Handler(this, &CBViewController::OnPlacementCancelled);
}

// Each removal must name the same object and method as its partner in RegisterEvents, so a handler
// added there needs its line here too.
void CBViewController::UnregisterEvents() {
    CityBuilder::OnBuildingPurchased -= Handler(this, &CBViewController::OnBuildingPurchaseSuccessful);
    CityBuilder::OnPlacementBegins -= Handler(this, &CBViewController::OnPlacementBegins);
    CityBuilder::OnPlacementCancelled -= Handler(this, &CBViewController::OnPlacementCancelled);
}

void CBViewController::UpdateCurrency() {
    _ViewRefs->CashView->UpdateView();
    _ViewRefs->BrickView->UpdateView();
}

void CBViewController::ClearCards() {
    for (const engine::Ref<BuildingCard>& card : Cards) {
        if (card) engine::World::Current().Destroy(card->gameObject());
    }
    Cards.clear();
    _cardsReady = false;
}

// Centres the row on x 0: three cards stand at -340, 0 and 340, two at -170 and 170. The height is
// left as it was, and an empty list does nothing.
void CBViewController::LayOutCards() {
    const float middle = (static_cast<float>(Cards.size()) - 1) / 2;
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        if (!Cards[i]) continue;
        if (auto* rect = Cards[i]->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * kCardSpacing, rect->anchoredPosition().y});
        }
    }
}

engine::Routine CBViewController::MakeCards() {
    ClearCards();
    co_await engine::WaitForSeconds(kCardDelay);
    BuildingsDatabase* db = BaseCbMode::Database();
    std::vector<BuildingData>* records = db ? db->GetBuildingsByLevel(EventManager::DoFireGetCurrentLevelEvent()) : nullptr;
    // Set ahead of the early exits, so a missing set also counts as ready, with no cards. Nothing
    // is awaited from here on, so the flag and the finished row appear in the same step.
    _cardsReady = true;
    if (!records) co_return;
    for (const BuildingData& record : *records) {
        if (record.IsPurchased()) continue;
        engine::GameObject& made = engine::World::Current().Instantiate(*_ViewRefs->CardTemplate, _ViewRefs->CardContainer.get());
        made.SetActive(true);
        auto* card = made.GetComponent<BuildingCard>();
        // All cards come from the one template, so if the first has no BuildingCard none would;
        // the stray copy is destroyed and Cards stays empty.
        if (!card) {
            engine::Log::Error("the card template '" + made.name + "' has no BuildingCard");
            engine::World::Current().Destroy(made);
            co_return;
        }
        // The callback keeps a Ref and tests it, because a card could call back after the screen
        // is gone.
        card->Initialize(BuildingInfo(record.Id, record.VariationId,
                                      [self = engine::Ref<CBViewController>(this)](Enums::BuildingID id, Enums::VariationID variation) {
                                          if (self) self->HandleOnClick(id, variation);
                                      },
                                      true));
        Cards.emplace_back(card);
    }
    LayOutCards();
}

// FinaliseFlow alone makes presses do nothing; this also makes the buttons unpressable.
// ReleaseFlow undoes both.
void CBViewController::HoldForAdvert() {
    FinaliseFlow();
    SetControlsInteractable(false);
}

void CBViewController::ReleaseFlow() {
    flowFinalised = false;
    SetControlsInteractable(true);
}

// Covers the back button and the buy buttons only; the cancel button and the trackpad are not
// touched.
void CBViewController::SetControlsInteractable(bool interactable) {
    if (_ViewRefs && _ViewRefs->BackButton) _ViewRefs->BackButton->interactable = interactable;
    for (const engine::Ref<BuildingCard>& card : Cards) {
        if (card && card->BuyButton) card->BuyButton->interactable = interactable;
    }
}

// Switching an object on that is already on would not run CBMessage::OnEnable again, so it goes
// off first, which also kills the running sequence.
void CBViewController::Restart(engine::GameObject& message) {
    message.SetActive(false);
    message.SetActive(true);
}

void CBViewController::QQ() { Restart(*NoBricksTxt); }

void CBViewController::QQR() { Restart(*NoAdTxt); }

// Leaves flowFinalised alone, so a purchase that is refused needs no undoing and the next card can
// be pressed at once.
void CBViewController::HandleOnClick(Enums::BuildingID _ID, Enums::VariationID _VariationID) {
    if (flowFinalised) return;  // the visit is ending, or an advert is under way
    engine::Log::Info(ToString(_ID) + " card clicked.");
    CityBuilder::DoClickBuildingCard(BuildingInfo(_ID, _VariationID, nullptr, true));
}

// Both the ID and the variation must match, since the cards of one set share the building. A
// purchase without a card here, for instance before the cards are made, changes nothing.
void CBViewController::OnBuildingPurchaseSuccessful(const BuildingInfo& _Info) {
    auto bought = std::find_if(Cards.begin(), Cards.end(), [&](const engine::Ref<BuildingCard>& card) {
        return card && card->ID == _Info.BuildingID && card->Variation == _Info.VariationID;
    });
    if (bought == Cards.end()) return;
    // The object is destroyed before the entry is erased, because erase invalidates the iterator
    // that leads to it.
    engine::World::Current().Destroy((*bought)->gameObject());
    Cards.erase(bought);
    LayOutCards();
}

void CBViewController::OnBackButtonClicked() {
    if (flowFinalised) return;
    // Set before the events go out, so a second press, or a handler that comes back here, cannot
    // end the visit twice.
    flowFinalised = true;
    EventManager::DoFireHideViewEvent();
    CityBuilder::DoExitCityBuilder();
    EventManager::DoFireHideCityBuilderEvent();
}

// Only raises the event; the controls change in OnPlacementCancelled, so a cancel raised after a
// purchase takes the same path.
void CBViewController::OnCancelButtonPressed() { CityBuilder::DoCancelPlacement(BuildingInfo()); }

void CBViewController::OnPlacementBegins(const BuildingInfo& _Info) {
    (void)_Info;
    _ViewRefs->CancelButton->gameObject().SetActive(true);
    _ViewRefs->TrackpadObject->SetActive(false);
}

void CBViewController::OnPlacementCancelled(const BuildingInfo& _Info) {
    (void)_Info;
    _ViewRefs->CancelButton->gameObject().SetActive(false);
    _ViewRefs->TrackpadObject->SetActive(true);
}

void CBViewController::OnMouseDragBegins() { CityBuilder::DoMouseDragBegins(); }
void CBViewController::OnMouseDragOverTrackpad() { CityBuilder::DoMouseDragOverTrackpad(); }
void CBViewController::OnMouseDragEnds() { CityBuilder::DoMouseDragEnds(); }

// The code above uses most of these without a null check and relies on them being Required.
REFLECT_COMPONENT(CBViewRefs, "CBViewRefs") {
    type.Field("CardTemplate", &CBViewRefs::CardTemplate).Required()
        .Field("CardContainer", &CBViewRefs::CardContainer).Required()
        .Field("BackButton", &CBViewRefs::BackButton).Required()
        .Field("CancelButton", &CBViewRefs::CancelButton).Required()
        .Field("TrackpadObject", &CBViewRefs::TrackpadObject).Required()
        .Field("Footer", &CBViewRefs::Footer).Required()
        .Field("CashView", &CBViewRefs::CashView).Required()
        .Field("BrickView", &CBViewRefs::BrickView).Required();
}
REFLECT_COMPONENT(CBViewController, "CBViewController") {
    type.Field("_ViewRefs", &CBViewController::_ViewRefs).Required()
        .Field("NoBricksTxt", &CBViewController::NoBricksTxt).Required()
        .Field("NoAdTxt", &CBViewController::NoAdTxt).Required();
}
// Makes these methods available to the screen's content under the given names; renaming a string
// breaks whatever is bound to it.
REFLECT_ACTIONS(CBViewController, "CBViewController") {
    actions.Method("OnMouseDragBegins", &CBViewController::OnMouseDragBegins)
        .Method("OnMouseDragOverTrackpad", &CBViewController::OnMouseDragOverTrackpad)
        .Method("OnMouseDragEnds", &CBViewController::OnMouseDragEnds)
        .Method("OnBackButtonClicked", &CBViewController::OnBackButtonClicked)
        .Method("OnCancelButtonPressed", &CBViewController::OnCancelButtonPressed);
}
