#pragma once
#include "engine/core/Math.h"
#include "screens/Animation/_tween.h"

namespace engine {
class Image;
}

// Tweens an image's colour to `_target` (the image on the same object when `_image` is empty).
class _DoColor : public _tween {
public:
    engine::Ref<engine::Image> _image;
    engine::Color _target{1, 1, 1, 1};

protected:
    void Init() override;
};
