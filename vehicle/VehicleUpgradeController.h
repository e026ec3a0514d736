#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "frame/Shared/UpgradeInfo.h"

class IVehicleMotor;

// On the vehicle body: shows the blade variant of the bought power level and the wheel (or track) variant of
// the bought speed level, and hands the wheel visual to the vehicle. Each vehicle remembers what it shows.
class VehicleUpgradeController : public engine::Behaviour {
public:
    // Variants by level: blades, and wheels or tracks (each carrying a wheel visual).
    std::vector<engine::Ref<engine::GameObject>> _fronts;
    std::vector<engine::Ref<engine::GameObject>> _wheels;

    void Initialize(IVehicleMotor* vehicle, int id);
    // A level without a variant is ignored: the last valid variant stays and nothing is stored.
    void SetFrontLevel(int level);
    void SetWheelLevel(int level);
    void ApplyWheelsToVehicle();
    void OnVehicleUpgrade(const UpgradeInfo& data);
    void RegisterEvents();
    void UnregisterEvents();

    int currentFrontLevel() const { return _currentFrontLevel; }
    int currentWheelLevel() const { return _currentWheelLevel; }

protected:
    void OnDisable() override { UnregisterEvents(); }

private:
    struct Variants {
        std::vector<engine::Ref<engine::GameObject>>* objects;
        int* current;
        std::vector<engine::Vector3>* restScales;
    };
    // Shows one variant of a set; false when the level has none.
    bool ShowVariant(Variants variants, int level, const char* logText);
    void RememberRestScales();

    engine::NotCopied<IVehicleMotor*> _vehicle;
    int _currentFrontLevel = 0;
    int _currentWheelLevel = 0;
    int _id = 0;
    engine::NotCopied<bool> _registered;
    // The variants' authored scales, which a pop-in returns to.
    engine::NotCopied<std::vector<engine::Vector3>> _frontScales, _wheelScales;
};
