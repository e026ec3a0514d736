/*
 * Gathers the gameplay display's controls, labels, bars and containers as typed references in one
 * plain data class, with no logic of its own.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/UIView/BaseUIViewRefs.h"

namespace engine {
// Forward declarations are enough for the references below; code that calls into one of these
// elements has to include that type's own header.
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine
class BrickView;
class CashView;
class CurrencyAnimation;

// The gameplay display's elements, set in its template.
class GameplayViewRefs : public Keel::UIView::BaseUIViewRefs {
public:
    engine::Ref<engine::Button> HomeButton;
    engine::Ref<engine::Button> CompleteButton;
    engine::Ref<engine::RectTransform> HomeButtonTransform;
    engine::Ref<engine::RectTransform> CompleteButtonTransform;
    engine::Ref<engine::Image> LevelProgressBarImage;
    engine::Ref<engine::RectTransform> LevelProgressBarIconTransform;
    engine::Ref<engine::Label> LevelProgressPercentageText;
    engine::Ref<engine::GameObject> VehicleControlsContainer;
    engine::Ref<engine::Label> LevelText;
    engine::Ref<engine::Label> BrickText;
    engine::Ref<engine::Label> CashText;
    engine::Ref<engine::RectTransform> BrickViewTransform;
    engine::Ref<engine::RectTransform> CashViewTransform;
    engine::Ref<engine::RectTransform> GearContainerTransform;
    // The leading `::` names the global type, because the member declared here has the same name
    // and would otherwise clash with it inside the class. `BrickView` below needs it too.
    engine::Ref<::CashView> CashView;
    engine::Ref<::BrickView> BrickView;
    engine::Ref<CurrencyAnimation> BrickCollectionAnimation;
    engine::Ref<engine::Transform> BrickCollectionOrigin;
    engine::Ref<engine::RectTransform> topHudBanner;
};
