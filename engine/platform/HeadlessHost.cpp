/*
 * Runs the app without a window; a termination signal sets a flag that the next PumpEvents turns
 * into a quit request.
 */
#include "engine/platform/HeadlessHost.h"

#include <csignal>

#include "engine/platform/Application.h"

namespace engine {
namespace {
volatile std::sig_atomic_t quitSignal = 0;
// Only sets the flag, since little else is allowed inside a signal handler.
extern "C" void OnQuitSignal(int) { quitSignal = 1; }
}  // namespace

void InstallQuitSignals() {
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGINT, OnQuitSignal);
}

bool QuitSignalReceived() { return quitSignal != 0; }

bool HeadlessHost::Open(const HostSettings& settings, std::string&) {
    Screen::SetSize(settings.width, settings.height);
    Application::SetHeadless(true);
    return true;
}

void HeadlessHost::PumpEvents() {
    if (QuitSignalReceived()) Application::Quit();
}

}  // namespace engine
