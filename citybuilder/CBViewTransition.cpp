/*
 * Moves the back button and the footer of the card screen between their resting and shown
 * positions. Enabling slides in the back button alone; the footer waits for the transition event
 * or the start of a placement. Every animated move goes through Slide and every immediate one
 * through Place, and both first kill the tween running on that rect. The event handlers are
 * attached only while the component is enabled.
 */
#include "citybuilder/CBViewTransition.h"

#include "citybuilder/CBViewController.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/Events/CityBuilder.h"
#include "frame/Events/Handler.h"

using Keel::Events::Handler;

// Null when the button has no RectTransform; Slide and Place accept that and do nothing.
engine::RectTransform* CBViewTransition::BackButtonRect() const {
    return _ViewRefs->BackButton->GetComponent<engine::RectTransform>();
}

engine::RectTransform* CBViewTransition::FooterRect() const { return &*_ViewRefs->Footer; }

void CBViewTransition::Slide(engine::RectTransform* rect, engine::Vector2 to) {
    if (!rect) return;
    // Without this, a slide in and a slide out started close together would both pull at the same
    // position.
    engine::Tween::Kill(*rect);
    engine::Tween::ToProperty(*rect, &engine::RectTransform::anchoredPosition, &engine::RectTransform::SetAnchoredPosition,
                              to, kSlideTime)
        .SetSnapping();
}

void CBViewTransition::Place(engine::RectTransform* rect, engine::Vector2 at) {
    if (!rect) return;
    // A slide left running would carry the rect away again after it has been placed.
    engine::Tween::Kill(*rect);
    rect->SetAnchoredPosition(at);
}

void CBViewTransition::OnEnable() {
    TranstionIn();
    CityBuilder::OnUITransitionIn += Handler(this, &CBViewTransition::OnUITransitionIn);
    CityBuilder::OnUITransitionOut += Handler(this, &CBViewTransition::OnUITransitionOut);
    CityBuilder::OnPlacementBegins += Handler(this, &CBViewTransition::OnPlacementBegins);
    CityBuilder::OnPlacementCancelled += Handler(this, &CBViewTransition::OnPlacementCancelled);
}

void CBViewTransition::OnDisable() {
    // Places instead of sliding, so the next OnEnable finds both parts at their initial positions
    // and the slide in has its full way to go.
    TransitionOut();
    CityBuilder::OnUITransitionIn -= Handler(this, &CBViewTransition::OnUITransitionIn);
    CityBuilder::OnUITransitionOut -= Handler(this, &CBViewTransition::OnUITransitionOut);
    CityBuilder::OnPlacementBegins -= Handler(this, &CBViewTransition::OnPlacementBegins);
    CityBuilder::OnPlacementCancelled -= Handler(this, &CBViewTransition::OnPlacementCancelled);
}

void CBViewTransition::TranstionIn() { Slide(BackButtonRect(), BackButtonTransitionInPosition); }

void CBViewTransition::TransitionOut() {
    Place(BackButtonRect(), BackButtonInitialPosition);
    Place(FooterRect(), FooterInitialPosition);
}

void CBViewTransition::FooterTransitionIn() { Slide(FooterRect(), FooterTransitionInPosition); }

void CBViewTransition::FooterTransitionOut() { Slide(FooterRect(), FooterInitialPosition); }

void CBViewTransition::OnUITransitionIn() { FooterTransitionIn(); }

// The animated counterpart of TransitionOut: the same two targets, reached by sliding while the
// screen is still up.
void CBViewTransition::OnUITransitionOut() {
    Slide(BackButtonRect(), BackButtonInitialPosition);
    FooterTransitionOut();
}

void CBViewTransition::OnPlacementBegins(const BuildingInfo& _Info) {
    (void)_Info;
    FooterTransitionIn();
}

// Also runs after a purchase in the placement mode, which raises the cancel event itself.
void CBViewTransition::OnPlacementCancelled(const BuildingInfo& _Info) {
    (void)_Info;
    FooterTransitionOut();
}

REFLECT_COMPONENT(CBViewTransition, "CBViewTransition") {
    type.Field("_ViewRefs", &CBViewTransition::_ViewRefs).Required()
        .Field("FooterInitialPosition", &CBViewTransition::FooterInitialPosition)
        .Field("FooterTransitionInPosition", &CBViewTransition::FooterTransitionInPosition)
        .Field("BackButtonInitialPosition", &CBViewTransition::BackButtonInitialPosition)
        .Field("BackButtonTransitionInPosition", &CBViewTransition::BackButtonTransitionInPosition);
}
