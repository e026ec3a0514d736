/*
 * Registers the backdrop's settings for reflection, keeps it in the renderer's list while enabled,
 * and sets the flags through which Capture() asks for a still and Release() drops it.
 */
#include "engine/render/BlurBackdrop.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_COMPONENT(BlurBackdrop, "BlurBackdrop") {
    type.Field("blurRadius", &BlurBackdrop::blurRadius).Field("tint", &BlurBackdrop::tint);
}

// The capture flags and the list slot are not copied: a copy starts released and unlisted.
BlurBackdrop::BlurBackdrop(const BlurBackdrop& other) : Component(other), blurRadius(other.blurRadius), tint(other.tint) {}
BlurBackdrop::~BlurBackdrop() { ComponentList<BlurBackdrop>::Remove(listSlot); }
void BlurBackdrop::OnEnable() { ComponentList<BlurBackdrop>::Add(*this, listSlot); }
void BlurBackdrop::OnDisable() { ComponentList<BlurBackdrop>::Remove(listSlot); }

void BlurBackdrop::Capture() {
    captured_ = true;
    requested_ = true;
    still_ = false;
}

void BlurBackdrop::Release() {
    captured_ = false;
    requested_ = false;
    still_ = false;
}

}  // namespace engine
