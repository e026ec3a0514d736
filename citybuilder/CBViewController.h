#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "frame/Enums.h"
#include "frame/UIView/BaseUIViewController.h"
#include "frame/UIView/BaseUIViewRefs.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class BuildingCard;
class BrickView;
class CashView;
struct BuildingInfo;

class CBViewRefs : public Keel::UIView::BaseUIViewRefs {
public:
    engine::Ref<engine::GameObject> CardTemplate;
    engine::Ref<engine::Transform> CardContainer;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::GameObject> TrackpadObject;
    engine::Ref<engine::RectTransform> Footer;
    engine::Ref<::CashView> CashView;
    engine::Ref<::BrickView> BrickView;
};

// The city builder's screen: the balances, a back button, the footer with a card for every variation of the
// level's set not yet bought, a cancel button while a placement is under way, the trackpad that pans the city,
// and two passing messages (not enough bricks, no advert).
//
// The visit may be left once. A click that is refused (too few bricks, no advert) leaves the back button
// working: only a purchase that ends the visit, or an advert under way, holds it (and the other cards) back.
class CBViewController : public Keel::UIView::BaseUIViewController<CBViewRefs> {
public:
    // The cards appear this long after the screen is shown.
    static constexpr double kCardDelay = 0.4;
    // The cards stand side by side in the footer, centred, this far apart (reference units).
    static constexpr float kCardSpacing = 340;

    static inline engine::Ref<CBViewController> instance;

    std::vector<engine::Ref<BuildingCard>> Cards;
    bool flowFinalised = false;
    engine::Ref<engine::GameObject> NoBricksTxt;
    engine::Ref<engine::GameObject> NoAdTxt;

    void Show(const std::any& model) override;
    void UpdateCurrency();
    // The two messages: shown again from the start on every refusal.
    void QQ();
    void QQR();
    void HandleOnClick(Enums::BuildingID _ID, Enums::VariationID _VariationID);
    void OnBuildingPurchaseSuccessful(const BuildingInfo& _Info);
    void OnBackButtonClicked();
    void OnCancelButtonPressed();
    void OnPlacementBegins(const BuildingInfo& _Info);
    void OnPlacementCancelled(const BuildingInfo& _Info);
    void OnMouseDragBegins();
    void OnMouseDragOverTrackpad();
    void OnMouseDragEnds();

    // The visit is ending by itself: the back button and the cards do nothing.
    void FinaliseFlow() { flowFinalised = true; }
    // An advert is under way: nothing may be chosen and the visit may not be left until it answers.
    void HoldForAdvert();
    // The player may choose again, or leave: the back button and the cards work and are pressable again.
    void ReleaseFlow();
    // The cards of this showing have been made (none, when every variation is bought).
    bool cardsReady() const { return _cardsReady; }

protected:
    void InitializeButtons() override;
    void InitializeTexts() override {}
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    engine::Routine MakeCards();
    void ClearCards();
    void LayOutCards();
    static void Restart(engine::GameObject& message);
    void SetControlsInteractable(bool interactable);

    engine::NotCopied<engine::RoutineHandle> _cardRoutine;
    bool _cardsReady = false;
};
