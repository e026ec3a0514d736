/*
 * Plays the progress towards the next vehicle as two tweens of equal length: the silhouette's fill
 * falls while a percentage rises. Show stores the progress, sets the pictures, then starts both.
 * Only the silhouette sequence reports to the handler, through OnAnimationComplete; the counter
 * just changes the text. Both take their end value from _progress, so it must be set before they
 * start.
 */
#include "progression/VehicleProgressView.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "progression/IVehicleProgressShownHandler.h"

using engine::Tween;
using Keel::Configurations::Configs;

VehicleProgressView::VehicleProgressView(IVehicleProgressShownHandler* handler, engine::GameObject* container,
                                         engine::Image* vehicleImage, engine::Image* silhouetteImage,
                                         engine::Label* progressText)
    : _progressShownHandler(handler),
      _container(container),
      _vehicleImage(vehicleImage),
      _silhouetteImage(silhouetteImage),
      _progressText(progressText) {}

// The tweens call back into this view: they end with it.
VehicleProgressView::~VehicleProgressView() {
    _silhouetteSeq.Kill();
    _counter.Kill();
}

void VehicleProgressView::Show(float progress, int vehicleId) {
    _progress = progress;
    if (!ShowPictures(vehicleId)) {
        // Without its pictures the vehicle cannot be offered: the level ends as if none were due.
        Hide();
        // Zeroed before the call so that OnAnimationComplete reports false, even if the caller
        // passed 1.
        _progress = 0;
        OnAnimationComplete();
        return;
    }
    if (_container) _container->SetActive(true);
    AnimateSilhouette();
    CountUp();
}

bool VehicleProgressView::ShowPictures(int vehicleId) {
    const auto& pictures = Configs::ViewConfigs->VehicleProgressViewData;
    // Ids count from 1 and the list from 0. An id of 0 must be refused here: it would pass the
    // size test and then index before the start.
    if (vehicleId < 1 || static_cast<std::size_t>(vehicleId) > pictures.size()) {
        engine::Log::Error("ViewConfigs: VehicleProgressViewData has no entry for vehicle " + std::to_string(vehicleId) +
                           " (it holds " + std::to_string(pictures.size()) + ")");
        return false;
    }
    const auto& entry = pictures[static_cast<std::size_t>(vehicleId - 1)];
    if (_vehicleImage) _vehicleImage->SetSprite(entry.Image);
    if (_silhouetteImage) _silhouetteImage->SetSprite(entry.Silhouette);
    return true;
}

void VehicleProgressView::AnimateSilhouette() {
    const float time = Configs::ViewConfigs->VehicleProgressSilhouetteTweenTime;
    _silhouetteSeq.Kill();
    _silhouetteSeq = Tween::Sequence();
    if (engine::Image* silhouette = _silhouetteImage.get()) {
        // With a progress of 0.4 the fill runs from 1 down to 0.6.
        silhouette->fillAmount = 1;
        _silhouetteSeq.Append(Tween::ToField(*silhouette, &engine::Image::fillAmount, 1 - _progress, time)
                                  .SetEase(engine::Ease::InOutQuad));
    } else {
        // No image, but the same wait, so the handler is still told at the usual time.
        _silhouetteSeq.AppendInterval(time);
    }
    _silhouetteSeq.OnComplete([this] { OnAnimationComplete(); });
}

void VehicleProgressView::CountUp() {
    SetText(0);
    // Shared by both lambdas, since the tween reads and writes the value after CountUp has
    // returned.
    auto shown = std::make_shared<float>(0.0f);
    _counter.Kill();
    _counter = Tween::To([shown] { return *shown; },
                         [this, shown](float value) {
                             *shown = value;
                             // SetText cuts off the fraction, so the value is rounded first: 39.7
                             // shows as 40%.
                             SetText(std::nearbyint(value));
                         },
                         _progress * 100, Configs::ViewConfigs->VehicleProgressSilhouetteTweenTime);
}

void VehicleProgressView::SetText(float progress) {
    if (_progressText) _progressText->SetText(std::to_string(static_cast<int>(progress)) + "%");
}

void VehicleProgressView::OnAnimationComplete() {
    if (_progressShownHandler) _progressShownHandler->VehicleProgressShown(_progress >= 1);
}

void VehicleProgressView::Hide() {
    if (_container) _container->SetActive(false);
}
