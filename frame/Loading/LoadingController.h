#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace Keel::Loading {

// References of the loading scene.
class LoadingRefs : public engine::Behaviour {};

// Brings up the main scene from the loading scene: loads it in the background and lets it in after the loading
// time, the app-open advert gate and a short pause.
class LoadingController : public engine::Behaviour {
public:
    // Whether the app-open advert gate is open, checked once a frame; the services layer installs it (none:
    // open).
    using AdvertGate = std::function<bool()>;
    static void SetAdvertGate(AdvertGate gate) { advertGate_ = std::move(gate); }

    void LoadingComplete();

protected:
    void Awake() override;

private:
    engine::Routine LoadScene();
    engine::NotCopied<std::shared_ptr<engine::AsyncOperation>> async_;
    static inline AdvertGate advertGate_;
};

}  // namespace Keel::Loading
