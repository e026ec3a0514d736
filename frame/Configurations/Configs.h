#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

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
// Every field points at an instance at all times: the loaded asset, or (before loading, and in tests that load
// none) a default instance holding its type's own defaults. So readers never need a fallback, and each default
// is written once, in its type.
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

    // Each subsystem registers its own assets beside their type (a static registration in the type's .cpp), so
    // this registry names no subsystem above the frame. Registration points the field at the default instance.
    template <class T>
    static bool Register(T*& field, std::string assetName) {
        static T defaults;
        field = &defaults;
        T** slot = &field;
        Entries().push_back({std::move(assetName),
                             [slot](const std::string& path) { return (*slot = engine::Resources::Load<T>(path)) != nullptr; },
                             [slot] { *slot = &defaults; }});
        return true;
    }

    // Loads every registered asset; one that is missing or does not load is a content error naming its file.
    static void LoadAll();
    // Points every field back at its default instance (the run that loaded the assets is over).
    static void ResetToDefaults();
    // The registered asset names, in registration order.
    static std::vector<std::string> AssetNames();

private:
    struct Entry {
        std::string assetName;
        std::function<bool(const std::string& path)> load;
        std::function<void()> reset;
    };
    static std::vector<Entry>& Entries();
};

// Fills Configs when it is created; it sits in the loading scene so that every reader comes after it.
class ConfigsInjector : public engine::Behaviour {
public:
    static void LoadConfigs() { Configs::LoadAll(); }

protected:
    void Awake() override { LoadConfigs(); }
};

}  // namespace Keel::Configurations
