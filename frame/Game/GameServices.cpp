/*
 * Holds the one factory that makes the game's services, in a function-local static so that it
 * exists whenever SetFactory or Create first asks for it.
 */
#include "frame/Game/GameServices.h"

#include <stdexcept>

namespace Keel::Game {
namespace {
GameServices::Factory& InstalledFactory() {
    static GameServices::Factory factory;
    return factory;
}
}  // namespace

void GameServices::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

std::unique_ptr<GameServices> GameServices::Create() {
    if (!InstalledFactory()) throw std::logic_error("no composition root installed the game's services");
    return InstalledFactory()();
}

}  // namespace Keel::Game
