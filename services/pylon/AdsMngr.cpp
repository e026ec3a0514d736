/*
 * Starts the ad network and stands between the game and the format wrappers on the same object.
 * Awake finds the wrappers and hands them their settings; Start initializes the network, whose
 * answer sets off the first loads. Show calls must pass Ready, and interstitial and app-open
 * adverts also PauseAllows, which reads the pause that ResetAdTime begins and Update ends. The
 * loading screen is held through a gate that asks ColdStartOver.
 */
#include "services/pylon/AdsMngr.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdNetwork.h"
#include "frame/Loading/LoadingController.h"
#include "services/pylon/AppopenImp.h"
#include "services/pylon/BannerImp.h"
#include "services/pylon/IntersitialImp.h"
#include "services/pylon/Pylon.h"
#include "services/pylon/RewardedImp.h"

namespace PylonSdk {
namespace {

// Every unit the settings name must be one the network serves, of the right format.
void CheckUnits(const std::vector<std::string>& ids, engine::sdk::AdFormat format, const char* field) {
    engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::Current();
    // Without a network there is no unit list to compare with, so the ids are accepted unchecked.
    if (!network) return;
    for (const std::string& id : ids) {
        const engine::sdk::AdUnit* unit = network->settings().Unit(id);
        if (!unit || unit->format != format) {
            throw engine::ContentError(engine::Resources::Root() + "/Settings/Ads.json", field,
                                       "\"" + id + "\" is not a " + engine::sdk::ToString(format) +
                                           " unit of the ad network (Settings/AdNetwork.json)");
        }
    }
}

}  // namespace

void AdsMngr::MLogs(const std::string& log) { engine::Log::Info("$$ " + log); }

bool AdsMngr::InternetReachability() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Each id list goes to its wrapper only if that wrapper is on the object, so the four pointers
// must be looked up before this call.
void AdsMngr::TakeSettings(const AdsSettings& settings) {
    testAds = settings.testAds;
    appOpenOnLoad = settings.appOpenOnLoad;
    appOpentime = settings.appOpentime;
    adLimit = settings.adLimit;
    adLimitTime = settings.adLimitTime;
    adLimitTimer = adLimitTime;
    if (banner) banner->bannerId = settings.bannerId;
    if (inter) inter->intersitialId = settings.intersitialId;
    if (rewarded) rewarded->rewardId = settings.rewardId;
    if (appopen) appopen->AppopenId = settings.AppopenId;
}

void AdsMngr::Awake() {
    banner = GetComponent<BannerImp>();
    inter = GetComponent<IntersitialImp>();
    rewarded = GetComponent<RewardedImp>();
    appopen = GetComponent<AppopenImp>();
    const AdsSettings settings = AdsSettings::Load();
    // All four lists are checked before any setting is taken, so a wrong unit throws while the
    // wrappers and the shared adsMngr pointer are still untouched.
    CheckUnits(settings.bannerId, engine::sdk::AdFormat::Banner, "bannerId");
    CheckUnits(settings.intersitialId, engine::sdk::AdFormat::Interstitial, "intersitialId");
    CheckUnits(settings.rewardId, engine::sdk::AdFormat::Rewarded, "rewardId");
    CheckUnits(settings.AppopenId, engine::sdk::AdFormat::AppOpen, "AppopenId");
    TakeSettings(settings);
    appOpenColdStart = false;
    isInitialized = false;
    canShowAd = true;
    Pylon::instance()->adsMngr = this;
    engine::Ref<AdsMngr> self(this);
    // The gate can be asked after this object is gone: an empty reference then counts as over, so
    // loading is not held up by a dead manager.
    Keel::Loading::LoadingController::SetAdvertGate([self] { return !self || self->ColdStartOver(); });
}

void AdsMngr::OnDestroy() {
    Keel::Loading::LoadingController::SetAdvertGate(nullptr);
    // Cleared only if it still points here, so that another manager which has since taken the
    // place keeps it.
    if (Pylon::instance()->adsMngr == this) Pylon::instance()->adsMngr = nullptr;
}

void AdsMngr::Start() {
    engine::sdk::AdNetwork* network = engine::sdk::AdNetwork::Current();
    if (network) network->SetRaiseEventsOnMainThread(true);
    // Nothing will come to wait for: the loading screen goes on at once.
    if (!InternetReachability()) {
        appOpenColdStart = true;
        MLogs("Ads SDK not initialized : Internet not availabe");
        return;
    }
    if (!network) {
        appOpenColdStart = true;
        MLogs("Ads SDK not initialized : no ad network");
        return;
    }
    // With no app-open advert wanted at loading there is nothing to hold the screen for. Otherwise
    // the flag stays false here and ColdStartOver sets the limit.
    if (!appOpenOnLoad) appOpenColdStart = true;
    engine::Ref<AdsMngr> self(this);
    network->Initialize([self](const std::vector<engine::sdk::AdapterStatus>& adapters) {
        // The network may answer after the object was destroyed, so the callback gives up on an
        // empty reference.
        if (!self) return;
        self->isInitialized = true;
        MLogs("Ads SDK initialized");
        for (const engine::sdk::AdapterStatus& adapter : adapters) {
            MLogs(adapter.name + " >> " + (adapter.ready ? std::string("Initialized") : adapter.description));
        }
        self->Initialized();
    });
}

// Runs once the network has answered: asks for the first advert of each format present and fills
// the pause timer again.
void AdsMngr::Initialized() {
    if (banner) banner->RequestBannerAd();
    if (inter) inter->RequestInterstitialAd();
    if (rewarded) rewarded->RequestRewardedAd();
    if (appopen) appopen->RequestAppOpenAd();
    adLimitTimer = adLimitTime;
}

void AdsMngr::Update() {
    // Counts only during a pause, and only with adLimit on. With adLimitTime at 30, the timer
    // falls from 30 by each frame's time; the first frame that finds it at 0 or below allows
    // adverts again and refills it.
    if (canShowAd || !adLimit) return;
    if (adLimitTimer > 0) {
        adLimitTimer -= engine::Time::deltaTime();
    } else {
        canShowAd = true;
        adLimitTimer = adLimitTime;
    }
}

bool AdsMngr::ColdStartOver() {
    // The limit is measured from the start of the application, not from this object's Awake. Once
    // set, the flag stays set, so later calls keep answering true.
    if (!appOpenColdStart && engine::Time::realtimeSinceStartupAsDouble() > appOpentime) appOpenColdStart = true;
    return appOpenColdStart;
}

// Without a connection the line says so first, whether or not the network started: the player's device is
// offline, and that is what every advert path reports.
bool AdsMngr::Ready(const char* format) const {
    if (!InternetReachability()) {
        MLogs(std::string("No ") + format + " Ad  : Internet not availabe");
        return false;
    }
    if (!isInitialized) {
        MLogs(std::string("No ") + format + " Ad  : Ads SDK not initialized");
        return false;
    }
    return true;
}

// Asked for interstitial and app-open adverts; banners and rewarded adverts skip it. With adLimit
// off the answer is no, rather than adverts without a pause.
bool AdsMngr::PauseAllows(const char* spelledAd) const {
    if (!adLimit) {
        MLogs(std::string("No ") + spelledAd + " Ad  : Ad Limit Remote Config not Fetch");
        return false;
    }
    if (!canShowAd) {
        MLogs(std::string("No ") + spelledAd + " Ad  : Ad limit");
        return false;
    }
    return true;
}

void AdsMngr::ShowBannerAd() {
    if (!Ready("Banner") || !banner) return;
    banner->ShowAd();
}

void AdsMngr::ShowBannerAd(const std::function<void()>& a) {
    if (!Ready("Banner") || !banner) return;
    // The action runs before the banner is shown, and not at all when the network is not ready or
    // there is no banner wrapper.
    if (a) a();
    banner->ShowAd();
}

void AdsMngr::HideBannerAd() {
    if (!Ready("Banner") || !banner) return;
    banner->HideAd();
}

void AdsMngr::ShowIntersitialAd() {
    if (!Ready("Intersitial") || !PauseAllows("Intersitial") || !inter) return;
    inter->ShowAd();
}

void AdsMngr::ShowRewardedAd(std::function<void()> action, const std::string& name) {
    ShowRewardedAd(std::move(action), name, nullptr);
}

void AdsMngr::ShowRewardedAd(std::function<void()> action, const std::string& name, std::function<void()> failed) {
    // If the advert cannot even be tried, failed runs at once and action is dropped. Past this
    // point both callbacks belong to the wrapper.
    if (!Ready("Rewarded") || !rewarded) {
        if (failed) failed();
        return;
    }
    rewarded->ShowAd(std::move(action), name, std::move(failed));
}

// Asks the wrapper directly, without Ready and the log line it writes on a refusal.
bool AdsMngr::IsRewardedAdAvailable() const { return rewarded && rewarded->isRewardedAdAvaialble(); }

void AdsMngr::ShowAppOpenAd() {
    if (!Ready("AppOpen") || !PauseAllows("AppOen") || !appopen) return;
    appopen->ShowAd();
}

// Begins a full pause, also when one is already running: the timer goes back to adLimitTime
// instead of adding to what is left.
void AdsMngr::ResetAdTime() {
    adLimitTimer = adLimitTime;
    canShowAd = false;
}

std::string AdsMngr::GetAdTime() const { return std::to_string(static_cast<long long>(std::nearbyint(adLimitTimer))); }

bool AdsMngr::bannerShown() const { return banner && banner->visible(); }

}  // namespace PylonSdk

REFLECT_COMPONENT(PylonSdk::AdsMngr, "AdsMngr") {}
