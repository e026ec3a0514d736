/*
 * Swaps an intact model for a broken one, once, when a fitting body stays in the trigger or when
 * OnBreak is called. FindRelevantObject fills in the two models beforehand.
 */
#include "demolition/BreakableObject.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

void BreakableObject::OnTriggerStay(engine::Collider& other) {
    // The trigger reports again for as long as the overlap lasts, so the flag keeps later calls
    // from repeating the swap.
    if (_isBroken || !Breaks(other)) return;
    Break();
}

bool BreakableObject::Breaks(const engine::Collider& other) const {
    const engine::GameObject& object = other.gameObject();
    if (std::find(_tags.begin(), _tags.end(), object.tag) != _tags.end()) return true;
    return object.layer == engine::Layers::NameToLayer(kBreakingLayer);
}

// OnBreak comes straight here, past the tag and layer test. Either model may be missing, and a
// repeated call sets the same states again.
void BreakableObject::Break() {
    _isBroken = true;
    if (_Broken) _Broken->SetActive(true);
    if (_Solid) _Solid->SetActive(false);
}

// Climbs to the top of the hierarchy and searches down depth first, so for "Bench" the first
// "Bench_root" met wins. With no match _Broken becomes null, even if it was set before.
void BreakableObject::FindRelevantObject() {
    _Solid = &gameObject();
    const std::string wanted = gameObject().name + "_root";
    engine::GameObject* found = nullptr;
    std::function<void(engine::GameObject&)> search = [&](engine::GameObject& object) {
        if (found) return;
        if (object.name == wanted) {
            found = &object;
            return;
        }
        for (const auto& child : object.children()) search(*child);
    };
    // The broken model sits somewhere in the same hierarchy (usually beside this one), inactive.
    engine::GameObject* top = &gameObject();
    while (top->parentObject()) top = top->parentObject();
    search(*top);
    _Broken = found;
}

REFLECT_COMPONENT(BreakableObject, "BreakableObject") {
    type.Field("_Broken", &BreakableObject::_Broken)
        .Field("_Solid", &BreakableObject::_Solid)
        .Field("_isBroken", &BreakableObject::_isBroken)
        .Field("_tags", &BreakableObject::_tags);
}
