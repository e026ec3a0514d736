#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"

namespace engine {

class CameraTargetGroup;

// A virtual camera's body for a target group: it looks along its own direction (the one it had when it first
// framed a group) at the group's position, from as far back as the whole group needs to fill `framingSize` of
// the narrower side of the view (portrait screens are narrow), within the distance limits.
class GroupFraming final : public Component {
public:
    float framingSize = 0.8f;
    float minimumDistance = 2;
    float maximumDistance = 400;
    float damping = 1;

    // The distance at which a group of that radius fills the frame for a lens.
    float DistanceFor(float radius, float fieldOfView, float aspect) const;
    Vector3 Position(const CameraTargetGroup& group, Vector3 viewDirection, float fieldOfView, float aspect, float deltaTime);
    // The direction it frames along: fixed the first time it is asked.
    Vector3 ViewDirection(Vector3 current);
    void Reset() { state_->valid = false; }

private:
    struct State {
        Vector3 previous;
        bool valid = false;
        Vector3 direction;
        bool hasDirection = false;
    };
    NotCopied<State> state_;
};

}  // namespace engine
