#pragma once
#include "engine/core/Component.h"

// Something that wants to be watched (a cluster of towers, a landmark): it joins every camera zone's group when
// it starts and leaves them when it is destroyed.
class GroupTarget : public engine::Behaviour {
public:
    // What it does when it starts, for a caller that wants it again.
    void OnLoadGame();

protected:
    void Start() override { OnLoadGame(); }
    void OnDestroy() override;
};
