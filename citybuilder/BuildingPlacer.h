#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"
#include "frame/Shared/BuildingInfo.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class ParticleSystem;
class Template;
}  // namespace engine
struct BuildingData;

// A plot of the city: one building variation, shown finished when bought and damaged (or not at all) when not,
// with a placement button floating over it. In the placement mode the first purchase it sees ends the visit.
class BuildingPlacer : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    Enums::BuildingID BuildingID = Enums::BuildingID::Building_1;
    Enums::VariationID VariationID = Enums::VariationID::Variation_1;
    engine::Ref<engine::Transform> BuildingContainer;
    engine::Ref<engine::GameObject> NormalBuilding;
    engine::Ref<engine::GameObject> DamagedBuilding;
    engine::Ref<engine::Button> PlacementButton;
    engine::Ref<engine::Canvas> CanvasComp;
    // The dust of a building going up (optional).
    engine::Ref<engine::ParticleSystem> RiseEffect;
    bool IsLocked = false;
    bool IsInteractable = false;

    // How long a bought building takes to rise out of its plot.
    static constexpr float kRiseTime = 0.8f;

    engine::Template* GetNormalBuilding() const;
    engine::Template* GetDamagedBuilding() const;
    Enums::BuildingID GetID() const { return BuildingID; }

    void Initialize(const BuildingInfo& _Info, bool _Interactable, engine::Camera* _UICamera);
    void OnBuildingPurchased(const BuildingInfo& _Info);
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool exiting() const { return _exiting; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Keeps the button facing its camera.
    void LateUpdate() override;

private:
    BuildingData* Record() const;
    void Refresh();
    bool Shows(const BuildingInfo& _Info) const;
    engine::GameObject* Spawn(engine::Template* model);
    void Rise(engine::GameObject& building);
    void DestroyModels();
    engine::Routine ExitRoutine();

    bool _exiting = false;
};
