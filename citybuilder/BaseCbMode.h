#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/Shared/BuildingInfo.h"
#include "frame/Shared/CBModeInfo.h"
#include "frame/Shared/IRewardAdHandler.h"

struct BuildingData;
class BuildingsDatabase;
class BuildingPlacer;

// What both modes of the city builder share: the rules of a card click (bought at once, for bricks, or for a
// rewarded advert), the purchase itself, and the scenery and plots a mode shows.
//
// Both modes listen all the time, to hear their own beginning; a click is handled only by the mode whose visit
// is running, so a card is never bought twice over.
class BaseCbMode : public engine::Behaviour, public IRewardAdHandler {
public:
    engine::Ref<engine::Transform> PlacerContainer;
    engine::Ref<engine::GameObject> ParentGroup;
    engine::Ref<engine::GameObject> BuildingPlacerTemplate;

    // Whether the ads layer has a rewarded advert ready. `RewardedAdAvailable`, when set, answers instead (tests).
    static inline std::function<bool()> RewardedAdAvailable;
    static bool IsRewardedAdAvailable();

    void OnRewardAdSuccess(const std::string& placement) override;
    void OnRewardAdFail(const std::string& placement) override;
    virtual void OnGameUnload() {}
    virtual void OnExitCityBuilder() {}
    virtual void OnCityBuilderBegins(const CBModeInfo& _Info) = 0;
    virtual void OnBuildingCardClicked(const BuildingInfo& _Info);
    // False when the save did not take it: then nothing changed.
    virtual bool PurchaseBuilding(BuildingData& _Data);
    virtual bool UnlockBuilding(BuildingData& _Data);
    virtual void OnPlacementBegins(const BuildingInfo& _Info) { (void)_Info; }
    virtual void OnPlacementCancelled(const BuildingInfo& _Info) { (void)_Info; }

    // The variation waiting for its advert, if any.
    struct PendingAdvert {
        Enums::BuildingID BuildingID;
        Enums::VariationID VariationID;
    };
    const std::optional<PendingAdvert>& pendingAdvert() const { return _data; }
    bool visiting() const { return _visiting; }

    static BuildingsDatabase* Database();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The visit this mode runs.
    virtual Enums::CityBuilderState OwnState() const = 0;
    // A plot from the template under the plot container, or nullptr (logged) when there is no template.
    BuildingPlacer* MakePlot();

private:
    void HandleBegin(const CBModeInfo& _Info);
    void HandleExit();
    void HandleClick(const BuildingInfo& _Info);
    static bool Affordable(const BuildingData& record);

    std::optional<PendingAdvert> _data;
    bool _visiting = false;
    // The purchase under way was paid for by a rewarded advert.
    bool _paidByAdvert = false;
};
