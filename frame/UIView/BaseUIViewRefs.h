#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Keel::UIView {

// Base of every screen's references holder (its buttons, texts and containers, set in the template).
class BaseUIViewRefs : public engine::Behaviour {};

// The view controller's references: where screens are placed.
class UIViewRefs : public BaseUIViewRefs {
public:
    engine::Ref<engine::Transform> ViewContainer;
};

}  // namespace Keel::UIView
