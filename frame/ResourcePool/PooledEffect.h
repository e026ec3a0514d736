#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Keel::ResourcePool {

// Put on every copy an EffectPool hands out: names the template the copy came from, and counts down the copy's
// time before it goes back to its pool.
class PooledEffect : public engine::Behaviour {
public:
    // The template, or nothing once it is gone (its copies are then destroyed rather than kept).
    const engine::GameObject* original() const { return _original.get(); }
    void Bind(const engine::GameObject& original) { _original = const_cast<engine::GameObject*>(&original); }
    // Back to the pool `seconds` of game time from now; a negative time keeps the copy out until it is returned.
    void ReturnAfter(float seconds) {
        _remaining = seconds;
        _whenDone = false;
    }
    // Back to the pool as soon as nothing of it shows (its particles gone, its lines and trails empty), and at the
    // latest `seconds` from now.
    void ReturnWhenDone(float seconds) {
        _remaining = seconds;
        _whenDone = true;
    }
    bool counting() const { return _remaining >= 0; }

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> _original;
    float _remaining = -1;
    bool _whenDone = false;
};

}  // namespace Keel::ResourcePool
