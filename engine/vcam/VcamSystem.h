#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

namespace engine {

class CameraBrain;
class VirtualCameraBase;
class World;

// Moves the real cameras after all updates (the frame's LateUpdate, after the behaviours' own): each brain
// takes the state of its live virtual camera. The first virtual camera or brain of a world adds it.
class VcamSystem final : public Subsystem {
public:
    explicit VcamSystem(World& world);
    static VcamSystem& Of(World& world);

    // Returns the camera's activation number (later enabled, higher).
    std::uint64_t Add(VirtualCameraBase& camera);
    void Remove(VirtualCameraBase& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

    // The enabled camera the brain follows: highest priority, the one enabled last among equals; cameras that
    // belong to a state-driven camera do not count.
    VirtualCameraBase* LiveCamera() const;
    const std::vector<Ref<VirtualCameraBase>>& cameras() const { return cameras_; }

    void LateUpdate() override;

private:
    World& world_;
    std::vector<Ref<VirtualCameraBase>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::vector<Ref<CameraBrain>> brainsUpdating_;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
