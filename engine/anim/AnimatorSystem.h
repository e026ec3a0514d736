#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;
class World;

// Advances the world's enabled animators in the frame's update phase: by the scaled frame time, or the
// unscaled one for animators in unscaled mode. The app adds it at start-up; the first animator of a world
// adds it if missing.
class AnimatorSystem final : public Subsystem {
public:
    explicit AnimatorSystem(World& world);

    static AnimatorSystem& Of(World& world);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t count() const;

    void Update() override;

private:
    World& world_;
    std::vector<Ref<Animator>> animators_;
    bool hasHoles_ = false;
    double lastTime_;
    double lastUnscaledTime_;
};

}  // namespace engine
