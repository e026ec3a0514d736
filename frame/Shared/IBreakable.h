#pragma once

// Something an explosion breaks: a prop swaps to its broken model, a seated person is thrown, a hook lets go.
class IBreakable {
public:
    virtual ~IBreakable() = default;
    virtual void OnBreak() = 0;
};
