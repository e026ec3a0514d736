/*
 * Steps a world's animators once per Update by the time that has passed on the world's clocks. Add
 * appends an animator and Remove merely empties its slot, so positions in the list hold still
 * while Update walks it by index. Empty slots are swept out at the end of that walk.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Both marks start at the present clock readings, so the first Update covers the time since
// creation rather than since the clock's zero.
AnimatorSystem::AnimatorSystem(World& world)
    : world_(world), lastTime_(world.clock().time), lastUnscaledTime_(world.clock().unscaledTime) {}

AnimatorSystem& AnimatorSystem::Of(World& world) {
    if (auto* system = world.GetSubsystem<AnimatorSystem>()) return *system;
    return world.AddSubsystem<AnimatorSystem>(world);
}

void AnimatorSystem::Add(Animator& animator) {
    // A second entry for the same animator would advance it twice a frame.
    for (const Ref<Animator>& entry : animators_) {
        if (entry.get() == &animator) return;
    }
    animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    for (Ref<Animator>& entry : animators_) {
        if (entry.get() == &animator) {
            entry.reset();
            hasHoles_ = true;
        }
    }
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                  [](const Ref<Animator>& a) { return a.get() != nullptr; }));
}

void AnimatorSystem::Update() {
    // From the double clocks, as the routines and tweens read them.
    const Clock& clock = world_.clock();
    // A clock that was set back gives a step of zero instead of a negative one.
    const double scaled = std::max(0.0, clock.time - lastTime_);
    const double unscaled = std::max(0.0, clock.unscaledTime - lastUnscaledTime_);
    lastTime_ = clock.time;
    lastUnscaledTime_ = clock.unscaledTime;
    const std::size_t count = animators_.size();  // animators enabled meanwhile start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up afresh by index each round, because an Add during Advance can reallocate the
        // vector.
        Animator* animator = animators_[i].get();
        if (!animator) {
            hasHoles_ = true;
            continue;
        }
        // Caught per animator, so one that throws does not keep the rest from advancing.
        try {
            animator->Advance(static_cast<float>(
                animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled));
        } catch (const std::exception& error) {
            world_.ReportException(error, "Animator on '" + animator->gameObject().name + "'");
        }
    }
    if (hasHoles_) {
        animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                        [](const Ref<Animator>& a) { return a.get() == nullptr; }),
                         animators_.end());
        hasHoles_ = false;
    }
}

}  // namespace engine
