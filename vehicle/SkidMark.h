#pragma once
#include "engine/core/Component.h"

// A piece of ground trail. Once it is left behind it lives `_life` seconds more and then goes back to the trail
// pool, so that trails do not pile up over a run (the level's scene stays loaded from level to level).
class SkidMark : public engine::Behaviour {
public:
    float _life = 4;

    // A fresh trail (again, when a faded copy is handed out once more): nothing recorded, not expiring.
    void Lay();
    // Starts the countdown (once).
    void Expire();
    bool expiring() const { return _expiring; }

private:
    bool _expiring = false;
};
