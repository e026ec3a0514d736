#pragma once
#include "services/pylon/AdsMngr.h"

namespace PylonSdk {

// The service wrapper's root: one object for the whole run, holding the ads manager.
class Pylon {
public:
    // The one wrapper of the run.
    static Pylon* instance();
    Pylon() = default;
    Pylon(const Pylon&) = delete;
    Pylon& operator=(const Pylon&) = delete;

    AdsMngr* adsMngr = &ads_;

private:
    AdsMngr ads_;
};

}  // namespace PylonSdk
