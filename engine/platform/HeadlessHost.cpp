#include "engine/platform/HeadlessHost.h"

#include <csignal>
#include <thread>

#include "engine/platform/Application.h"

namespace engine {
namespace {
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void OnQuitSignal(int) { quitSignal = 1; }
}  // namespace

void InstallQuitSignals() {
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGINT, OnQuitSignal);
}

bool QuitSignalReceived() { return quitSignal != 0; }

bool HeadlessHost::Open(const HostSettings& settings, std::string&) {
    realtime_ = settings.realtime;
    Screen::SetSize(settings.width, settings.height);
    Application::SetHeadless(true);
    start_ = std::chrono::steady_clock::now();
    return true;
}

void HeadlessHost::PumpEvents() {
    if (QuitSignalReceived()) Application::Quit();
}

double HeadlessHost::BeginFrame() {
    simulated_ += frameSeconds_;
    if (realtime_) {
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(simulated_)));
    }
    return frameSeconds_;
}

}  // namespace engine
