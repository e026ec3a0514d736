#include <memory>

#include "engine/platform/HeadlessHost.h"
#include "engine/platform/WindowHost.h"

namespace engine {

std::unique_ptr<Host> CreateHost(const HostSettings& settings, std::string&) {
    if (settings.headless) return std::make_unique<HeadlessHost>();
    return std::make_unique<WindowHost>();
}

}  // namespace engine
