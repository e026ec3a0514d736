#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/Enums.h"

namespace Keel::UIView {
class UIViewController;
}
class VantageStatesHandler;

// A developer aid: begins the city builder in a scene of its own (previews of the lot, the city and the card
// screen; screenshot tests). It answers the level counters itself, sets the brick balance and lets the camera
// rig follow the city builder's camera requests (the preview scene has no game or mode controller).
class CityBuilderPreview : public engine::Behaviour {
public:
    engine::Ref<Keel::UIView::UIViewController> _viewController;
    engine::Ref<VantageStatesHandler> _cameras;
    Enums::CityBuilderState _state = Enums::CityBuilderState::Placement;
    int _level = 0;  // zero-based, as the level counter
    int _bricks = 100;
    // A placement is begun on the first plot of the city view, so that its cards come in.
    bool _beginPlacement = false;
    // Drags to the left across the card screen's trackpad, one after another once the screen is up: the city
    // view pans towards its first plot.
    int _panDrags = 0;

    int GetCurrentLevel() { return _level; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Begin();
    engine::Routine PanAcrossTrackpad();
    bool _registered = false;
};
