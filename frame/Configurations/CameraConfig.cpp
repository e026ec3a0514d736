/*
 * Compares the pose fields with the pair sent last and fires a camera event when either differs.
 */
#include "frame/Configurations/CameraConfig.h"

#include "engine/core/Reflection.h"
#include "frame/Events/CameraEvents.h"

namespace Keel::Configurations {

void CameraConfig::LateUpdate() {
    if (_Euler == prevEuler && _Pos == prevPos) return;
    // Stored before firing, so a handler that throws does not get the same pose again next frame.
    prevPos = _Pos;
    prevEuler = _Euler;
    CameraEvents::DoFireVantageConfigEvent(VantageConfigInfo(_Pos, _Euler, nullptr, &transform()));
}

}  // namespace Keel::Configurations

REFLECT_COMPONENT(Keel::Configurations::CameraConfig, "CameraConfig") {
    type.Field("_Pos", &Keel::Configurations::CameraConfig::_Pos)
        .Field("_Euler", &Keel::Configurations::CameraConfig::_Euler);
}
