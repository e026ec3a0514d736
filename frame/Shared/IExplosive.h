#pragma once

// Something that blows up: at once when asked, or when a neighbour's blast reaches it.
class IExplosive {
public:
    virtual ~IExplosive() = default;
    virtual void OnExplode() = 0;
    virtual void OnChainReaction() = 0;
};
