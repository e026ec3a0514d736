#pragma once
#include "engine/core/Component.h"

namespace PylonSdk {

// The service wrapper's object in the start-up scene: it survives the scene loads and starts the wrapper's
// analytics manager when it starts.
class PylonObject : public engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;
};

}  // namespace PylonSdk
