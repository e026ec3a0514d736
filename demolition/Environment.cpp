#include "demolition/Environment.h"

#include <algorithm>

#include "demolition/BuildingController.h"
#include "demolition/Collectible.h"
#include "demolition/IEnvironment.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "frame/Events/CollectibleEvents.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"

namespace Crushwell {

using Keel::Events::Handler;

void Environment::OnEnable() { CollectibleEvents::OnItemCollected += Handler(this, &Environment::OnItemCollected); }

void Environment::OnDisable() { CollectibleEvents::OnItemCollected -= Handler(this, &Environment::OnItemCollected); }

void Environment::Initialize(IEnvironment* environmentHandler) {
    _environmentHandler = environmentHandler;
    Reset();
    _totalHealth = 0;
    for (const auto& building : _buildings) {
        if (!building) continue;
        building->Initialize(this);
        _totalHealth += building->Health();
    }
    // The starting total counts each coin at 10 points, while the progress sums count it at its worth of 100: the
    // first report of a level with coins starts a little above 0 % and the last one still reaches 100 %.
    _coinsCount = static_cast<int>(_coins.size());
    _totalHealth += static_cast<float>(_coinsCount * 10);
    _currentHealth = _totalHealth;
}

void Environment::StartGame() {
    for (const auto& building : _buildings) {
        if (building) building->StartGame();
    }
}

void Environment::Reset() {
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quaternion::identity());
}

void Environment::Destroy() {
    // Gone from the level at once, though the object goes at the end of the frame: its buildings report no more.
    _environmentHandler = nullptr;
    if (engine::World* world = gameObject().world()) world->Destroy(gameObject());
}

float Environment::GetTotalProgress() const {
    return _totalHealth + static_cast<float>(_coins.size()) * static_cast<float>(_coinWorth);
}

float Environment::GetCurrentProgress() {
    float points = 0;
    for (const auto& building : _buildings) {
        if (building) points += building->Health();
    }
    points += static_cast<float>(_coinsCount * _coinWorth);
    _currentHealth = points;
    return points;
}

void Environment::ApplyDamage() {
    const float current = GetCurrentProgress();
    const float total = GetTotalProgress();
    if (total > 0) CrushwellEventManager::DoFireLevelProgressUpdateEvent(1 - current / total);
    if (_currentHealth <= 10 && _coinsCount <= 0 && _environmentHandler) _environmentHandler->AllBuildingsDestroyed();
}

void Environment::OnItemCollected(const Enums::Collectible& _Type) {
    if (_Type != _TypeToLookFor) return;
    _coinsCount = std::clamp(_coinsCount - 1, 0, static_cast<int>(_coins.size()));
    ApplyDamage();
}

}  // namespace Crushwell

REFLECT_COMPONENT(Crushwell::Environment, "Environment") {
    type.Field("_buildings", &Crushwell::Environment::_buildings)
        .Field("_coins", &Crushwell::Environment::_coins)
        .Field("_TypeToLookFor", &Crushwell::Environment::_TypeToLookFor);
}
