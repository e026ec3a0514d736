#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class IVehicleProgressShownHandler;

// The level-complete screen's progress towards the next vehicle: a silhouette that fills in. Only hiding is
// wired so far; showing the progress (and answering the handler) comes with the vehicle unlock, so until then
// Show leaves the screen waiting, as it would for a progress that is never shown.
class VehicleProgressView {
public:
    VehicleProgressView(IVehicleProgressShownHandler* handler, engine::GameObject* container, engine::Image* vehicleImage,
                        engine::Image* silhouetteImage, engine::Label* progressText);

    void Show(float progress, int vehicleId);
    void Hide();

private:
    IVehicleProgressShownHandler* _progressShownHandler;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Image> _vehicleImage;
    engine::Ref<engine::Image> _silhouetteImage;
    engine::Ref<engine::Label> _progressText;
    float _progress = 0;
};
