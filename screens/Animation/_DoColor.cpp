/*
 * Finds the image to colour and stores a colour tween in the base class's handle.
 */
#include "screens/Animation/_DoColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void _DoColor::Init() {
    // An image assigned in the field takes precedence; the object's own is only a fallback.
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) return;  // nothing to colour: the tween stays empty
    *_myTween = engine::Tween::ToField(*_image, &engine::Graphic::color, _target, _tweenParameters._duration);
}

REFLECT_COMPONENT(_DoColor, "_DoColor") {
    type.Base<_tween>().Field("_image", &_DoColor::_image).Field("_target", &_DoColor::_target);
}
