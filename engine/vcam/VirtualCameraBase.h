#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraState.h"

namespace engine {

// A camera the game directs instead of the real one: the brain on the real camera follows the live virtual
// camera (the enabled one of highest priority, the one enabled last among equals) and blends when another
// takes over. A virtual camera below a state-driven camera belongs to it and is not chosen by the brain.
//
// Follow and look-at targets left empty take those of the managing camera above, if any.
// Derived classes that override OnEnable or OnDisable call these.
class VirtualCameraBase : public Behaviour {
public:
    VirtualCameraBase() = default;
    VirtualCameraBase(const VirtualCameraBase& other);

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;

    // The targets in effect (own, else inherited), or nullptr.
    Transform* Follow() const;
    Transform* LookAt() const;
    // The state-driven camera this one belongs to, or nullptr.
    VirtualCameraBase* parentCamera() const;

    // The pose and lens computed by the last update.
    virtual const CameraState& State() const = 0;
    // Works out the state for this frame. A negative time means "no history": snap, without damping.
    virtual void UpdateCameraState(Vector3 worldUp, float deltaTime) = 0;
    // Updates once per frame: a camera that missed a frame (it was not live) starts afresh.
    void UpdateForFrame(Vector3 worldUp, float deltaTime);

    // Moves the camera to a pose at once, forgetting its damping.
    virtual void ForceCameraPosition(Vector3 position, Quaternion rotation);
    // Order among cameras of equal priority: the one enabled last wins.
    std::uint64_t activationSequence() const { return activation_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activation_ = 0;
    std::int64_t lastUpdateFrame_ = -10;
};

}  // namespace engine
