/*
 * Picks the host: headless settings win in every build, otherwise the target platform decides
 * between the browser's page and a desktop window.
 */
#include <memory>

#include "engine/platform/HeadlessHost.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserHost.h"
#else
#include "engine/platform/WindowHost.h"
#endif

namespace engine {

std::unique_ptr<Host> CreateHost(const HostSettings& settings, std::string&) {
    if (settings.headless) return std::make_unique<HeadlessHost>();
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserHost>();
#else
    return std::make_unique<WindowHost>();
#endif
}

}  // namespace engine
