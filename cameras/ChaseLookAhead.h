#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// For the chase view: keeps a point a little ahead of the followed vehicle, along its heading, for the camera to
// look at, so that the portrait frame shows what lies ahead whichever way the machine turns. The camera's own
// look-at target is the point; the vehicle comes from the camera's follow target.
class ChaseLookAhead : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _lookPoint;
    float _distance = 7;
    float _height = 0;
    // Seconds to cover 99 % of a move of the point.
    float _damping = 0.35f;

protected:
    void LateUpdate() override;

private:
    engine::NotCopied<bool> _placed;
};
