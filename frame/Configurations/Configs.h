#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace Keel::Configurations {
class AppConfig;
class GameConfig;
class LevelConfig;
class ViewConfig;
}  // namespace Keel::Configurations
class TestGameGameConfig;
class TestGameViewConfig;
class CrushwellGameConfig;
class CrushwellViewConfig;
class BuildingsDatabase;
class VehicleUpgradesDatabase;
class MassDatabase;

namespace Keel::Configurations {

// The tuning and data assets every component reads, each loaded from "Assets/" followed by its field's name.
class Configs {
public:
    static inline AppConfig* AppConfigs = nullptr;
    static inline GameConfig* GameConfigs = nullptr;
    static inline LevelConfig* LevelConfigs = nullptr;
    static inline TestGameGameConfig* TestGameGameConfigs = nullptr;
    static inline TestGameViewConfig* TestGameViewConfigs = nullptr;
    static inline ViewConfig* ViewConfigs = nullptr;
    static inline CrushwellGameConfig* CrushwellGameConfigs = nullptr;
    static inline CrushwellViewConfig* CrushwellViewConfigs = nullptr;
    static inline ::BuildingsDatabase* BuildingsDatabase = nullptr;
    static inline ::VehicleUpgradesDatabase* VehicleUpgradesDatabase = nullptr;
    static inline ::MassDatabase* MassDatabase = nullptr;
};

// Fills Configs when it is created; it sits in the loading scene so that every reader comes after it.
class ConfigsInjector : public engine::Behaviour {
public:
    // Loads every asset of Configs in declaration order; a missing one leaves its field empty and is logged.
    static void LoadConfigs();

protected:
    void Awake() override { LoadConfigs(); }
};

}  // namespace Keel::Configurations
