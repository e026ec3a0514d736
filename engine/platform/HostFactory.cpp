#include <memory>

#include "engine/platform/HeadlessHost.h"

namespace engine {

std::unique_ptr<Host> CreateHost(const HostSettings& settings, std::string& error) {
    if (settings.headless) return std::make_unique<HeadlessHost>();
    error = "a window is not available yet; run with --headless";
    return nullptr;
}

}  // namespace engine
