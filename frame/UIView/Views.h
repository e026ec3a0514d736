#pragma once
#include <cstdint>
#include <string>

namespace Keel::UIView {

// The screens the view controller can show; the names are also the names of their templates.
enum class Views : std::int32_t {
    MainMenu = 0,
    LevelComplete = 1,
    LevelFail = 2,
    CityView = 3,
    VehicleUnlockView = 4,
    CBViewController = 5,
};

std::string ToString(Views view);

}  // namespace Keel::UIView

using Keel::UIView::Views;
