#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CBViewRefs;
struct BuildingInfo;
namespace engine {
class RectTransform;
}

// Slides the card screen's back button and footer in and out: the back button comes in with the screen, the
// footer with the placement mode and with a placement, and both leave when a purchase ends the visit.
class CBViewTransition : public engine::Behaviour {
public:
    static constexpr float kSlideTime = 0.4f;

    engine::Ref<CBViewRefs> _ViewRefs;
    engine::Vector2 FooterInitialPosition;
    engine::Vector2 FooterTransitionInPosition;
    engine::Vector2 BackButtonInitialPosition;
    engine::Vector2 BackButtonTransitionInPosition;

    void TranstionIn();
    void TransitionOut();
    void FooterTransitionIn();
    void FooterTransitionOut();
    void OnUITransitionIn();
    void OnUITransitionOut();
    void OnPlacementBegins(const BuildingInfo& _Info);
    void OnPlacementCancelled(const BuildingInfo& _Info);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RectTransform* BackButtonRect() const;
    engine::RectTransform* FooterRect() const;
    static void Slide(engine::RectTransform* rect, engine::Vector2 to);
    static void Place(engine::RectTransform* rect, engine::Vector2 at);
};
