#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

class ChaseLookAhead;

namespace Crushwell {

// The chase camera's framing for one level, written by the level generator from the town's size: how high and
// how far behind the machine the camera sits while a building stands close by, and how far it pulls back while
// the nearest standing building is far off, so that in the larger towns the machine and what is left to knock
// down stay in view together. Lives on the environment's root; when the level goes the camera gets its own
// framing back.
class LevelFraming : public engine::Behaviour {
public:
    // The offset from the machine (in its heading's frame) with a building close by, and pulled right back.
    engine::Vector3 _followOffset{0, 16.5f, -15};
    engine::Vector3 _pullBackOffset{0, 22, -20};
    // Metres from the machine to the nearest standing building where the pull back begins, and where it is whole.
    float _pullBackFrom = 14;
    float _pullBackTo = 34;
    // How far ahead of the machine the camera looks (m), and seconds to cover 99 % of a change of framing.
    float _lookAhead = 9;
    float _damping = 1.2f;

    // The pull back has a start below its end.
    bool IsValid() const;
    // The share of the pull back (0 near, 1 whole) for the nearest standing building that far; none: near.
    float PullFor(std::optional<float> nearestStanding) const;
    engine::Vector3 OffsetFor(float pull) const;
    float pull() const { return *_pull; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Taken {
        engine::Vector3 offset;
        float lookAhead = 0;
    };
    ChaseLookAhead* ChaseCamera();
    std::optional<float> NearestStandingDistance(engine::Vector3 from) const;
    void Apply(ChaseLookAhead& camera, float pull);

    engine::Ref<ChaseLookAhead> _camera;
    // The camera's own framing, given back when the level goes.
    engine::NotCopied<std::optional<Taken>> _taken;
    engine::NotCopied<float> _pull;
};

}  // namespace Crushwell
