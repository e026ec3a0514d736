/*
 * Keeps a world's enabled virtual cameras and its camera brains in two lists, and updates the
 * enabled brains once per LateUpdate. The live camera is not stored: it is worked out from current
 * priorities on request, so a changed priority counts at the next call without registering again.
 */
#include "engine/vcam/VcamSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/World.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

VcamSystem::VcamSystem(World& world) : world_(world) {}

VcamSystem& VcamSystem::Of(World& world) {
    if (auto* system = world.GetSubsystem<VcamSystem>()) return *system;
    return world.AddSubsystem<VcamSystem>(world);
}

std::uint64_t VcamSystem::Add(VirtualCameraBase& camera) {
    // Removing first keeps the list free of duplicates. The number still rises, so a camera added
    // again wins ties against its equals.
    Remove(camera);
    cameras_.emplace_back(camera);
    return ++sequence_;
}

void VcamSystem::Remove(VirtualCameraBase& camera) {
    // Also sweeps out refs that have gone empty, so the list needs no separate cleanup.
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [&](const Ref<VirtualCameraBase>& c) { return !c || c.get() == &camera; }),
                   cameras_.end());
}

void VcamSystem::AddBrain(CameraBrain& brain) {
    RemoveBrain(brain);
    brains_.emplace_back(brain);
}

void VcamSystem::RemoveBrain(CameraBrain& brain) {
    brains_.erase(std::remove_if(brains_.begin(), brains_.end(),
                                 [&](const Ref<CameraBrain>& b) { return !b || b.get() == &brain; }),
                  brains_.end());
}

VirtualCameraBase* VcamSystem::LiveCamera() const {
    VirtualCameraBase* best = nullptr;
    for (const Ref<VirtualCameraBase>& ref : cameras_) {
        VirtualCameraBase* camera = ref.get();
        if (!camera || !camera->isActiveAndEnabled() || camera->parentCamera()) continue;
        // With priority and number pairs (10, 3), (10, 5) and (8, 9), the second wins: the number
        // counts only between equal priorities.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationSequence() > best->activationSequence())) {
            best = camera;
        }
    }
    return best;
}

void VcamSystem::LateUpdate() {
    // A copy, since a brain's update may add or remove brains; kept between frames so that it allocates nothing.
    brainsUpdating_ = brains_;
    for (const Ref<CameraBrain>& ref : brainsUpdating_) {
        CameraBrain* brain = ref.get();
        // Checked at the brain's turn, because an earlier brain's update may have disabled or
        // destroyed it.
        if (!brain || !brain->isActiveAndEnabled()) continue;
        // Caught per brain, so that one failure does not stop the brains after it.
        try {
            brain->ManualUpdate();
        } catch (const std::exception& error) {
            world_.ReportException(error, "the camera brain on '" + brain->gameObject().name + "'");
        }
    }
}

}  // namespace engine
