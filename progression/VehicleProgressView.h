#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class IVehicleProgressShownHandler;

// The level-complete screen's progress towards the next vehicle: a dark silhouette over the vehicle's picture
// shrinks to the share still locked while a percentage counts up. It always answers its handler once the
// progress has been shown, even when the vehicle has no pictures, so the screen never waits for ever.
class VehicleProgressView {
public:
    VehicleProgressView(IVehicleProgressShownHandler* handler, engine::GameObject* container, engine::Image* vehicleImage,
                        engine::Image* silhouetteImage, engine::Label* progressText);
    ~VehicleProgressView();
    VehicleProgressView(const VehicleProgressView&) = delete;
    VehicleProgressView& operator=(const VehicleProgressView&) = delete;

    void Show(float progress, int vehicleId);
    void Hide();
    float progress() const { return _progress; }

private:
    bool ShowPictures(int vehicleId);
    void AnimateSilhouette();
    void CountUp();
    void SetText(float progress);
    void OnAnimationComplete();

    IVehicleProgressShownHandler* _progressShownHandler;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Image> _vehicleImage;
    engine::Ref<engine::Image> _silhouetteImage;
    engine::Ref<engine::Label> _progressText;
    engine::SequenceHandle _silhouetteSeq;
    engine::TweenHandle _counter;
    float _progress = 0;
};
