#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "vehicle/IWheel.h"

namespace engine {
class Renderer;
struct Material;
}  // namespace engine

// Crawler tracks: the belts' tread textures scroll with the throttle (backwards in reverse). Each belt is drawn
// by its own renderer; its first material carries the tread.
class Tread : public engine::Behaviour, public IWheel {
public:
    engine::Ref<engine::Renderer> _leftRenderer;
    engine::Ref<engine::Renderer> _rightRenderer;

    void UpdateView(float speed, float steerAmount, bool reverse) override;
    engine::Vector3 leftOffset() const { return _leftTreadOffset; }
    engine::Vector3 rightOffset() const { return _rightTreadOffset; }

    static constexpr const char* kTreadTexture = "_MainTex";

protected:
    void Awake() override;

private:
    static void Scroll(engine::Material* material, engine::Vector3& offset, float delta);

    engine::NotCopied<engine::Material*> _leftTreadMaterial;
    engine::NotCopied<engine::Material*> _rightTreadMaterial;
    engine::Vector3 _leftTreadOffset;
    engine::Vector3 _rightTreadOffset;
};
