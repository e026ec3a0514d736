#include "engine/platform/Host.h"

#include "engine/platform/FrameLoop.h"

namespace engine {

void Host::Run(FrameLoop& loop) {
    while (loop.RunFrame()) {
    }
}

}  // namespace engine
