#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentList.h"

namespace engine {

// The scene's sky, ambient light and fog. The first enabled one counts; without one the defaults below apply.
class RenderSettings : public Component {
public:
    Color skyTopColor{0.36f, 0.62f, 0.92f, 1};
    Color skyHorizonColor{0.93f, 0.89f, 0.80f, 1};
    Color groundColor{0.55f, 0.50f, 0.42f, 1};  // ambient light from below
    Color ambientSkyColor{0.62f, 0.74f, 0.90f, 1};  // ambient light from above
    float ambientIntensity = 0.55f;
    bool fog = true;
    Color fogColor{0.90f, 0.88f, 0.82f, 1};
    float fogStart = 45;
    float fogEnd = 160;
    float sunGlow = 0.35f;  // brightens the sky around the sun

    // The settings in force: the first enabled component's, else the defaults.
    static const RenderSettings& Active();

    ListSlot listSlot;
    RenderSettings() = default;
    RenderSettings(const RenderSettings&) = default;
    ~RenderSettings() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
