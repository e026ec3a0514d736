#pragma once
#include <vector>

#include "demolition/IDestructionHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/Enums.h"

class BuildingController;
class Collectible;

namespace Crushwell {

class IEnvironment;

// The root of a level's template: it knows the level's buildings and coins, adds up what still stands into the
// level's progress, reports it on the demolition hub and tells the controller when everything is down.
//
// Progress is counted in integrity points: each building its remaining integrity (100 whole), each coin still
// in the street 100. The destroyed share is 1 - remaining / total; the level is done when the buildings'
// points are 10 or fewer and no coin is left.
class Environment : public engine::Behaviour, public IDestructionHandler {
public:
    static constexpr int _coinWorth = 100;

    std::vector<engine::Ref<BuildingController>> _buildings;
    std::vector<engine::Ref<Collectible>> _coins;
    Enums::Collectible _TypeToLookFor = Enums::Collectible::Coin;

    // Connects the buildings and takes the level's totals.
    void Initialize(IEnvironment* environmentHandler);
    void StartGame();
    void Reset();
    void Destroy();
    void ApplyDamage() override;
    void OnItemCollected(const Enums::Collectible& _Type);

    // Every point the level started with: the buildings' integrity and the coins.
    float GetTotalProgress() const;
    // The points still standing (also kept as the last computed value).
    float GetCurrentProgress();
    float totalHealth() const { return _totalHealth; }
    float currentHealth() const { return _currentHealth; }
    int coinsCount() const { return _coinsCount; }
    bool initialized() const { return _environmentHandler != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _totalHealth = 0;
    float _currentHealth = 0;
    int _coinsCount = 0;
    IEnvironment* _environmentHandler = nullptr;
};

}  // namespace Crushwell
