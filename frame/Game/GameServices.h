#pragma once
#include <functional>
#include <memory>

#include "frame/Game/ILevelController.h"

namespace Keel::Game {

// The run's plain controllers (the level controllers, the services, the meta data), which the game controller
// makes at start-up. They belong to subsystems above the frame, so the frame does not build them itself: the
// composition root, which alone knows every subsystem, installs the factory. Made in the game's start-up order:
// the level controllers with the object, then (after the view controller and the world) the services, then the data.
class GameServices {
public:
    using Factory = std::function<std::unique_ptr<GameServices>()>;

    virtual ~GameServices() = default;
    virtual ILevelController& Levels() = 0;
    // Haptics and sound (and the other services the run keeps).
    virtual void CreateServices() = 0;
    // The meta data file, the start-up content check, and the developer's start level.
    virtual void LoadData() = 0;
    // Runs `change` as one change of the save: every value it writes is kept, or none. False when the save
    // refused it.
    virtual bool SaveAsOneChange(const std::function<void()>& change) = 0;

    static void SetFactory(Factory factory);
    // The installed factory's services; throws when none is installed (a build without its composition root).
    static std::unique_ptr<GameServices> Create();
};

}  // namespace Keel::Game
