#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Fades and gates a subtree: its alpha multiplies the alpha of every graphic below it (groups inside groups
// multiply), `interactable` false makes the buttons below it ignore presses, and `blocksRaycasts` false lets
// pointers pass through the whole subtree to what lies behind. Alpha 0 alone still catches pointers.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts afresh: the groups above do not apply.
    bool ignoreParentGroups = false;

    // Whether the groups on an object and above it allow interaction, and let pointers stop there.
    static bool AllowInteraction(const GameObject& object);
    static bool AllowRaycasts(const GameObject& object);
};

}  // namespace engine
