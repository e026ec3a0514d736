#include "progression/VehicleProgressView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

VehicleProgressView::VehicleProgressView(IVehicleProgressShownHandler* handler, engine::GameObject* container,
                                         engine::Image* vehicleImage, engine::Image* silhouetteImage,
                                         engine::Label* progressText)
    : _progressShownHandler(handler),
      _container(container),
      _vehicleImage(vehicleImage),
      _silhouetteImage(silhouetteImage),
      _progressText(progressText) {}

void VehicleProgressView::Show(float progress, int vehicleId) {
    (void)vehicleId;
    (void)_progressShownHandler;
    _progress = progress;
}

void VehicleProgressView::Hide() {
    if (_container) _container->SetActive(false);
}
