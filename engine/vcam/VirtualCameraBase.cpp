/*
 * Registers a camera with its world's VcamSystem while it is enabled, finds its targets through
 * the cameras above it, and limits updates to one per frame.
 */
#include "engine/vcam/VirtualCameraBase.h"

#include "engine/core/Clock.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/vcam/VcamSystem.h"

namespace engine {

REFLECT_COMPONENT(VirtualCameraBase, "VirtualCameraBase") {
    type.Field("priority", &VirtualCameraBase::priority)
        .Field("follow", &VirtualCameraBase::follow)
        .Field("lookAt", &VirtualCameraBase::lookAt);
}

// The activation number and last update frame are not copied: the copy gets its own number when
// enabled and starts without history.
VirtualCameraBase::VirtualCameraBase(const VirtualCameraBase& other)
    : Behaviour(other), priority(other.priority), follow(other.follow), lookAt(other.lookAt) {}

VirtualCameraBase* VirtualCameraBase::parentCamera() const {
    // Starts at the parent object, so a camera is not its own parent; the nearest camera above
    // wins.
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
        if (auto* manager = ComponentOfKind<VirtualCameraBase>(*o)) return manager;
    }
    return nullptr;
}

Transform* VirtualCameraBase::Follow() const {
    // An empty target is asked of the parent, which may ask its own parent in turn.
    if (Transform* own = follow.get()) return own;
    VirtualCameraBase* parent = parentCamera();
    return parent ? parent->Follow() : nullptr;
}

Transform* VirtualCameraBase::LookAt() const {
    if (Transform* own = lookAt.get()) return own;
    VirtualCameraBase* parent = parentCamera();
    return parent ? parent->LookAt() : nullptr;
}

void VirtualCameraBase::UpdateForFrame(Vector3 worldUp, float deltaTime) {
    const std::int64_t frame = Time::frameCount();
    if (frame == lastUpdateFrame_) return;
    // After an update in frame 41, frame 42 keeps its time, but frame 43 or later passes -1 and
    // snaps.
    if (frame != lastUpdateFrame_ + 1) deltaTime = -1;
    lastUpdateFrame_ = frame;
    UpdateCameraState(worldUp, deltaTime);
}

void VirtualCameraBase::ForceCameraPosition(Vector3 position, Quaternion rotation) {
    transform().SetPositionAndRotation(position, rotation);
}

void VirtualCameraBase::OnEnable() {
    if (World* world = gameObject().world()) activation_ = VcamSystem::Of(*world).Add(*this);
    // Far enough back that the first update after enabling has no history.
    lastUpdateFrame_ = -10;
}

void VirtualCameraBase::OnDisable() {
    if (World* world = gameObject().world()) {
        // Looks the system up without creating one just to remove from it.
        if (auto* system = world->GetSubsystem<VcamSystem>()) system->Remove(*this);
    }
}

}  // namespace engine
