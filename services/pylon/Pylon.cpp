#include "services/pylon/Pylon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

Pylon* Pylon::instance() { return instance_.get(); }

void Pylon::Awake() {
    engine::World::Current().DontDestroyOnLoad(gameObject());
    if (instance_ && instance_.get() != this) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    instance_ = this;
    *beacon_ = std::make_unique<BeaconMngr>();
    beaconMngr = beacon_->get();
    adsMngr = GetComponent<AdsMngr>();
}

void Pylon::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::Pylon, "Pylon") {}
