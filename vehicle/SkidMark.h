#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A piece of ground trail. Once it is left behind it lives `_life` seconds more and then goes, so that trails do
// not pile up over a run (the level's scene stays loaded from level to level).
class SkidMark : public engine::Behaviour {
public:
    float _life = 4;

    // Starts the countdown (once).
    void Expire();
    bool expiring() const { return _expiring; }

private:
    engine::Routine DestroyAfterLife();
    bool _expiring = false;
};
