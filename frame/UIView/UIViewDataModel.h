#pragma once
#include <any>

#include "frame/UIView/Views.h"

namespace Keel::UIView {

// A request to show a screen, with the screen's own model (for example the level-complete model), if any.
struct UIViewDataModel {
    Views ViewId = Views::MainMenu;
    std::any ViewModel;
};

}  // namespace Keel::UIView

using Keel::UIView::UIViewDataModel;
