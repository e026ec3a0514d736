#pragma once
#include <string>
#include <vector>

#include "cameras/ZoneOccupancy.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "frame/Enums.h"

namespace engine {
class Collider;
}
class TriggerObject;

// A camera zone: asks for one camera state when the vehicle drives in and another when it drives out (a low
// view in a trench, and back to the chase view). Switched off while the vehicle is inside, it asks for the exit
// state. It switches the camera only while the camera shows a view of play, so that a zone left or switched
// off at a level's end never pulls the camera out of a menu, the placement or the city.
class CameraTrigger : public engine::Behaviour {
public:
    engine::Ref<TriggerObject> m_Trigger;
    std::vector<std::string> m_Tags{"Player"};
    Enums::CameraState m_EnterState = Enums::CameraState::None;
    Enums::CameraState m_ExitState = Enums::CameraState::None;
    // A counted body is inside.
    bool m_InTrigger = false;

    void _OnTriggerEnter(engine::Collider* other);
    void _OnTriggerExit(engine::Collider* other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void RequestState(Enums::CameraState state);
    engine::NotCopied<ZoneOccupancy> _occupancy;
};
