#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"

namespace engine {

// The sun: a directional light shining along its object's forward axis. The first enabled light that casts
// shadows draws them (a shadow map over `shadowDistance` metres in front of the camera, softly filtered).
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: shadowed parts get ambient light only
    float shadowDistance = 70;

    Vector3 direction() const;

    ListSlot listSlot;
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
