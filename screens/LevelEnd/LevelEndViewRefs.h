#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "frame/UIView/BaseUIViewRefs.h"

// What both level end screens have: a header, and the one button that moves on.
class LevelEndViewRefs : public Keel::UIView::BaseUIViewRefs {
public:
    engine::Ref<engine::Label> HeaderText;
    engine::Ref<engine::Label> NextButtonText;
    engine::Ref<engine::Button> NextButton;
};
