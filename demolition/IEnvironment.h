#pragma once

namespace Crushwell {

// Told by an environment that its level's points have run out.
class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    virtual void AllBuildingsDestroyed() = 0;
};

}  // namespace Crushwell
