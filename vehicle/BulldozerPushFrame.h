#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The blade's frame gives way when something stands right in front of it: a ray ahead finds it and the frame
// slides back by 0.55 m, easing forward again once the way is clear.
class BulldozerPushFrame : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _pushFrame;
    // Layers the ray looks for (a bit mask).
    int _layer = ~0;

    static constexpr float kRayLength = 3.5f;
    static constexpr float kCompression = 0.55f;

    engine::Vector3 originalPosition() const { return _pushFrameOriginalPosition; }
    engine::Vector3 compressedPosition() const { return _pushFrameCompressedPosition; }
    // Whether the last step's ray found something.
    bool pushing() const { return _pushing; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Vector3 _pushFrameOriginalPosition;
    engine::Vector3 _pushFrameCompressedPosition;
    bool _pushing = false;
};
