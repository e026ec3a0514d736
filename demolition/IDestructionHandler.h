#pragma once

// Told by a building that its integrity has changed (the environment recomputes the level's progress).
class IDestructionHandler {
public:
    virtual ~IDestructionHandler() = default;
    virtual void ApplyDamage() = 0;
};
