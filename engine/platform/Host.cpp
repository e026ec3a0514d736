/*
 * Runs frames back to back, then returns the code from finish.
 */
#include "engine/platform/Host.h"

#include "engine/platform/FrameLoop.h"

namespace engine {

int Host::Run(FrameLoop& loop, std::function<int()> finish) {
    while (loop.RunFrame()) {
    }
    return finish();
}

}  // namespace engine
