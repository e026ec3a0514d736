#pragma once

// A hazard of the street that can be set back to its first state.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void Init() = 0;
};
