#pragma once

// Something that takes its damage at once when asked.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage() = 0;
};
