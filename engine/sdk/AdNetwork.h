#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/AdTypes.h"

namespace engine {
class World;
}

namespace engine::sdk {

class AdNetwork;
class BannerView;
class BannerStrip;
class FullScreenAd;
class HouseAdScreen;

// How adverts reach the network that made them: the network clears it when it goes, so an advert that outlives
// its world does nothing.
struct NetworkLink {
    AdNetwork* network = nullptr;
};

// The on-device ad network: house adverts served from the game's own content, with no server. Units answer a
// load after their load delay, filling by their fill rate (test units always fill); full-screen adverts are
// drawn as a card over the game, the banner as a strip across the top. Its clock is the world's run clock:
// simulated on a headless run (an advert's countdown passes in game time), the wall clock in a window.
//
// Offline (the platform reports no network) loads fail with a no-connection error.
class AdNetwork final : public Subsystem {
public:
    using Initialized = std::function<void(const std::vector<AdapterStatus>&)>;
    using Loaded = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

    AdNetwork(World& world, AdNetworkSettings settings);
    ~AdNetwork() override;

    // The current world's network, or nullptr.
    static AdNetwork* Current();

    // Callbacks always arrive on the main thread here; the flag is kept for the wrappers that set it.
    void SetRaiseEventsOnMainThread(bool onMainThread) { eventsOnMainThread_ = onMainThread; }
    bool raisesEventsOnMainThread() const { return eventsOnMainThread_; }
    void Initialize(Initialized done);
    bool initialized() const { return initialized_; }

    // Loads an interstitial, rewarded or app-open advert of that unit; `done` runs after the unit's load delay.
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, Loaded done);
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position);

    // A unit's fill rate from now on (a network's fill comes and goes; tests and the developer use it).
    void SetFillRate(const std::string& unitId, double fillRate);

    double Now() const;
    const AdNetworkSettings& settings() const { return settings_; }

    // The full-screen advert on screen, or nullptr.
    FullScreenAd* showing() const { return showing_.get(); }
    // Seconds of its countdown left (0 once it has run out).
    double countdownLeft() const;
    // The player's buttons on the card: close (skip, before a rewarded countdown has run out) and the card.
    void CloseShowing();
    void ClickShowing();

    // Adverts that went on screen this run, by format (banners count each time the strip appears).
    int shownCount(AdFormat format) const;
    int loadCount() const { return loads_; }
    // The strip's screen object (tests, screenshots), or nullptr while no banner is seen.
    bool bannerVisible() const;

    void Update() override;
    void Shutdown() override;

    // The adverts' side.
    bool BeginShowing(const std::shared_ptr<FullScreenAd>& ad, AdError& why);
    void LoadBanner(const std::shared_ptr<BannerView>& banner);
    void BannerChanged();
    void BannerGone(const BannerView* banner);
    void CountImpression(AdFormat format) { ++shown_[format]; }

private:
    struct PendingLoad {
        double due = 0;
        std::function<void()> complete;
    };
    void After(double seconds, std::function<void()> complete);
    std::optional<AdError> LoadProblem(AdFormat format, const AdUnit* unit, const std::string& unitId);
    bool Fills(const AdUnit& unit);
    std::string NextResponseId();
    const HouseCreative& NextCreative();
    void FinishCountdown();
    void ShowStrip(bool visible);

    World& world_;
    AdNetworkSettings settings_;
    std::shared_ptr<NetworkLink> link_;
    std::mt19937 random_;
    std::vector<PendingLoad> pending_;
    bool eventsOnMainThread_ = false;
    bool initialized_ = false;
    int loads_ = 0;
    int responses_ = 0;
    std::size_t creative_ = 0;
    std::map<AdFormat, int> shown_;

    std::shared_ptr<FullScreenAd> showing_;
    double countdownEnds_ = 0;
    bool countdownDone_ = false;
    Ref<HouseAdScreen> screen_;

    std::vector<std::weak_ptr<BannerView>> banners_;
    Ref<BannerStrip> strip_;
};

}  // namespace engine::sdk
