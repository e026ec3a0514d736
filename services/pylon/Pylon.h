#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "services/pylon/BeaconMngr.h"

namespace PylonSdk {

class AdsMngr;

// The service wrapper's root: one object for the whole run (it is in the loading scene and survives every scene
// load), holding the ads manager (a component beside it, with the four format wrappers) and the analytics side.
// A second one, should a scene bring another, destroys itself.
class Pylon : public engine::Behaviour {
public:
    // The one wrapper of the run, or nullptr before its object woke (and in runs that start in another scene).
    static Pylon* instance();

    AdsMngr* adsMngr = nullptr;
    BeaconMngr* beaconMngr = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Pylon> instance_;
    engine::NotCopied<std::unique_ptr<BeaconMngr>> beacon_;
};

}  // namespace PylonSdk
