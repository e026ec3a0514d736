#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/UIView/Views.h"

namespace Keel::UIView {
class UIViewController;
}
class HapticController;
class SoundController;

// A developer aid: shows one screen through the view controller in a scene of its own, as the game would show
// it (previews of the layout, screenshot tests). It answers the level number itself and makes the haptics and
// sound controllers the menu asks (the preview scene has no game controller).
class ScreenPreview : public engine::Behaviour {
public:
    ScreenPreview() = default;
    ScreenPreview(const ScreenPreview& other);
    ~ScreenPreview() override;

    engine::Ref<Keel::UIView::UIViewController> _viewController;
    Views _view = Views::MainMenu;
    int _level = 0;  // zero-based, as the level counter
    int _bricksEarned = 120;
    // The vehicle the level-complete screen shows progress towards (none at 0), and how far; the unlock screen
    // offers it under this name.
    int _vehicleId = 0;
    float _vehicleProgress = 0.5f;
    std::string _vehicleName;
    // The main menu's settings button is tapped once the menu has slid in.
    bool _openSettings = false;

    int GetCurrentLevel() { return _level; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::any ViewModel() const;
    engine::Routine TapSettings();
    engine::NotCopied<std::unique_ptr<HapticController>> _haptics;
    engine::NotCopied<std::unique_ptr<SoundController>> _sound;
    bool _registered = false;
};
