#include "services/pylon/Pylon.h"

namespace PylonSdk {

Pylon* Pylon::instance() {
    static Pylon wrapper;
    return &wrapper;
}

}  // namespace PylonSdk
