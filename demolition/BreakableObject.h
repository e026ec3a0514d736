#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/Shared/IBreakable.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A small prop of the street (a mailbox, a bench, a fence) that swaps its intact model for a broken one when
// the vehicle or a listed body drives into it, when anything on the buildings' layer tumbles into it, or when
// an explosion reaches it. It breaks once.
class BreakableObject : public engine::Behaviour, public IBreakable {
public:
    // Bodies on this layer break it whatever their tag: falling pieces of buildings.
    static constexpr const char* kBreakingLayer = "Destructable";

    engine::Ref<engine::GameObject> _Broken;
    engine::Ref<engine::GameObject> _Solid;
    bool _isBroken = false;
    std::vector<std::string> _tags{"Player", "Interactable"};

    void OnBreak() override { Break(); }
    void OnTriggerStay(engine::Collider& other) override;
    // Set-up aid: the intact model is this object, the broken one the object of its hierarchy named after it
    // with "_root".
    void FindRelevantObject();

private:
    bool Breaks(const engine::Collider& other) const;
    void Break();
};
