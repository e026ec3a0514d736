/*
 * Simulates an ad network inside the game: loads are queued as timed callbacks, and Update runs
 * them once the world's clock reaches their due time. A full-screen advert takes the single
 * showing slot through BeginShowing, counts down in Update and leaves through CloseShowing.
 * Banners are held weakly and share one strip, which exists while at least one of them is visible.
 * Screen buttons reach the network through a shared link that the destructor clears, so a late
 * click finds nothing to act on.
 */
#include "engine/sdk/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/sdk/BannerStrip.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/HouseAdScreen.h"

namespace engine::sdk {
namespace {
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

AdNetwork::AdNetwork(World& world, AdNetworkSettings settings)
    : world_(world), settings_(std::move(settings)), link_(std::make_shared<NetworkLink>()), random_(settings_.seed) {
    link_->network = this;
}

AdNetwork::~AdNetwork() { link_->network = nullptr; }

AdNetwork* AdNetwork::Current() {
    World* world = World::current();
    return world ? world->GetSubsystem<AdNetwork>() : nullptr;
}

void AdNetwork::SetFillRate(const std::string& unitId, double fillRate) {
    for (AdUnit& unit : settings_.units) {
        if (unit.id == unitId) unit.fillRate = fillRate;
    }
}

double AdNetwork::Now() const { return world_.clock().realtimeSinceStartup; }

// Never runs the callback itself: even a delay of 0 waits for Update, so callers get their answer
// after their own call has returned. The callbacks may capture this because the queue belongs to
// the network and goes with it.
void AdNetwork::After(double seconds, std::function<void()> complete) {
    pending_.push_back({Now() + seconds, std::move(complete)});
}

void AdNetwork::Initialize(Initialized done) {
    if (initialized_) {
        After(0, [this, done = std::move(done)] { done(settings_.adapters); });
        return;
    }
    After(settings_.initializeDelay, [this, done = std::move(done)] {
        initialized_ = true;
        if (done) done(settings_.adapters);
    });
}

// Whole numbers of the generator mapped by hand, so that fills are the same on every build.
bool AdNetwork::Fills(const AdUnit& unit) {
    // Returning before the roll leaves the generator untouched, so loads of test units do not
    // shift the random sequence that other units see.
    if (unit.test || unit.fillRate >= 1) return true;
    // The generator yields 0 to 4294967295, so the roll lies in [0, 1). A rate of 0 therefore
    // never fills; at 0.25, a draw of 1073741824 gives exactly 0.25 and fails, while one less
    // fills.
    const double roll = static_cast<double>(random_()) / 4294967296.0;
    return roll < unit.fillRate;
}

std::string AdNetwork::NextResponseId() { return "house-" + std::to_string(++responses_); }

const HouseCreative& AdNetwork::NextCreative() {
    // Creatives are taken in turn, with one counter for cards and strips: three creatives give 0,
    // 1, 2, 0. The list must not be empty, or the remainder divides by zero.
    const HouseCreative& creative = settings_.creatives[creative_ % settings_.creatives.size()];
    ++creative_;
    return creative;
}

// The order matters: the unit is checked for null before its format is read, and the fill roll
// comes last, so a load that fails for another reason uses up no random number.
std::optional<AdError> AdNetwork::LoadProblem(AdFormat format, const AdUnit* unit, const std::string& unitId) {
    if (!initialized_) return AdError{AdErrorCode::kNotInitialized, "The ad network is not initialized."};
    if (!Online()) return AdError{AdErrorCode::kNoConnection, "Network error: no connection."};
    if (!unit) return AdError{AdErrorCode::kUnknownUnit, "No ad unit with the id \"" + unitId + "\"."};
    if (unit->format != format) {
        return AdError{AdErrorCode::kWrongFormat,
                       "The ad unit \"" + unitId + "\" serves " + ToString(unit->format) + " adverts, not " +
                           ToString(format) + "."};
    }
    if (!Fills(*unit)) return AdError{AdErrorCode::kNoFill, "No fill."};
    return std::nullopt;
}

void AdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest& request, Loaded done) {
    (void)request;
    ++loads_;
    const AdUnit* unit = settings_.Unit(unitId);
    // An unknown unit has no delay of its own, but its error still arrives through the callback in
    // an Update.
    const double delay = unit ? unit->loadDelay : 0;
    After(delay, [this, format, unitId, done = std::move(done)] {
        // Looked up again when the load completes, so a fill rate changed during the delay counts.
        // The delay itself was fixed when the load was asked for.
        const AdUnit* known = settings_.Unit(unitId);
        if (std::optional<AdError> problem = LoadProblem(format, known, unitId)) {
            done(nullptr, problem);
            return;
        }
        // The lifetime starts when the load completes, not when it was requested: completed at 12
        // s with a lifetime of 3600 s, the advert is given 3612 s as its expiry time.
        done(std::make_shared<FullScreenAd>(link_, format, unitId, NextResponseId(),
                                            Now() + settings_.fullScreenLifetime, AdValue{known->valueMicros, "USD"}),
             std::nullopt);
    });
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(const std::string& unitId, AdPosition position) {
    auto banner = std::make_shared<BannerView>(link_, unitId, position);
    banners_.push_back(banner);
    return banner;
}

void AdNetwork::LoadBanner(const std::shared_ptr<BannerView>& banner) {
    ++loads_;
    const AdUnit* unit = settings_.Unit(banner->unitId());
    // A weak pointer keeps a waiting load from holding the banner alive; if the banner is gone or
    // destroyed by then, the load ends without a callback.
    std::weak_ptr<BannerView> weak = banner;
    After(unit ? unit->loadDelay : 0, [this, weak] {
        std::shared_ptr<BannerView> view = weak.lock();
        if (!view || view->destroyed()) return;
        const AdUnit* known = settings_.Unit(view->unitId());
        if (std::optional<AdError> problem = LoadProblem(AdFormat::Banner, known, view->unitId())) {
            view->LoadFailed(*problem);
            return;
        }
        view->Loaded(NextResponseId(), AdValue{known->valueMicros, "USD"});
    });
}

bool AdNetwork::bannerVisible() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const std::weak_ptr<BannerView>& weak) {
        std::shared_ptr<BannerView> banner = weak.lock();
        return banner && banner->visible();
    });
}

void AdNetwork::BannerChanged() {
    const bool visible = bannerVisible();
    // The strip still shows the old state here, so an impression is counted only when it is about
    // to appear. A second banner becoming visible under the same strip adds nothing.
    if (visible && !strip_) ++shown_[AdFormat::Banner];
    ShowStrip(visible);
}

void AdNetwork::BannerGone(const BannerView* banner) {
    // Entries whose banner has already been freed are swept out as well. The pointer passed in is
    // only compared, never dereferenced.
    std::erase_if(banners_, [banner](const std::weak_ptr<BannerView>& weak) {
        std::shared_ptr<BannerView> held = weak.lock();
        return !held || held.get() == banner;
    });
    ShowStrip(bannerVisible());
}

void AdNetwork::ShowStrip(bool visible) {
    if (visible == static_cast<bool>(strip_)) return;
    if (!visible) {
        world_.Destroy(strip_->gameObject());
        strip_.reset();
        return;
    }
    std::shared_ptr<NetworkLink> link = link_;
    // One strip stands for all visible banners, so a click on it is raised on each of them.
    strip_ = &BannerStrip::Build(world_, NextCreative(), [link] {
        if (!link->network) return;
        for (const std::weak_ptr<BannerView>& weak : link->network->banners_) {
            if (std::shared_ptr<BannerView> banner = weak.lock(); banner && banner->visible()) banner->RaiseClicked();
        }
    });
}

// Returns false and fills in why if the slot is taken; on success why is left as it was.
bool AdNetwork::BeginShowing(const std::shared_ptr<FullScreenAd>& ad, AdError& why) {
    if (showing_) {
        why = {AdErrorCode::kAnotherAdShowing, "Another full-screen advert is on screen."};
        return false;
    }
    showing_ = ad;
    const double countdown = settings_.Countdown(ad->format());
    countdownEnds_ = Now() + countdown;
    countdownDone_ = false;
    std::shared_ptr<NetworkLink> link = link_;
    HouseAdScreen::Actions actions{[link] {
                                       if (link->network) link->network->CloseShowing();
                                   },
                                   [link] {
                                       if (link->network) link->network->ClickShowing();
                                   }};
    screen_ = &HouseAdScreen::Build(world_, ad->format(), NextCreative(), std::move(actions));
    screen_->SetCountdown(countdown);
    ++shown_[ad->format()];
    Log::Info("ad network: showing " + ToString(ad->format()) + " advert from " + ad->unitId() + " at " +
              std::to_string(static_cast<int>(Now())) + " s");
    // This has to follow the building of the screen, since finishing updates it. A countdown of 0
    // thus pays a rewarded advert before this call returns.
    if (countdown <= 0) FinishCountdown();
    return true;
}

double AdNetwork::countdownLeft() const {
    if (!showing_ || countdownDone_) return 0;
    return std::max(0.0, countdownEnds_ - Now());
}

void AdNetwork::FinishCountdown() {
    countdownDone_ = true;
    if (screen_) screen_->CountdownFinished();
    if (showing_ && showing_->format() == AdFormat::Rewarded) {
        // The local copy keeps the advert alive through its own callback, even if that callback
        // closes it and empties the slot.
        std::shared_ptr<FullScreenAd> ad = showing_;
        ad->RaiseEarned();
    }
}

void AdNetwork::CloseShowing() {
    if (!showing_) return;
    // Only a rewarded advert may be left before its countdown has run out (and then pays nothing).
    if (!countdownDone_ && showing_->format() != AdFormat::Rewarded) return;
    // The slot and the screen are cleared before the closed event is raised, so a handler may show
    // the next advert straight away without being told that another is on screen.
    std::shared_ptr<FullScreenAd> ad = std::move(showing_);
    showing_.reset();
    if (screen_) world_.Destroy(screen_->gameObject());
    screen_.reset();
    ad->RaiseClosed();
}

void AdNetwork::ClickShowing() {
    if (std::shared_ptr<FullScreenAd> ad = showing_) ad->RaiseClicked();
}

int AdNetwork::shownCount(AdFormat format) const {
    auto found = shown_.find(format);
    return found == shown_.end() ? 0 : found->second;
}

void AdNetwork::Update() {
    if (showing_ && !countdownDone_) {
        const double left = countdownLeft();
        if (screen_) screen_->SetCountdown(left);
        if (left <= 0) FinishCountdown();
    }
    const double now = Now();
    // Completions may start new loads: take the due ones out first.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance absorbs rounding in the sum that made the due time: 0.1 + 0.2 gives
        // slightly more than 0.3, and would otherwise miss an Update at exactly 0.3.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks that fall due in the same Update run in the order they were queued, not by due
    // time. Loads they start join the queue for a later Update, even with no delay.
    for (PendingLoad& load : due) load.complete();
}

// Waiting loads are dropped without running their callbacks, and an advert on screen gets no
// closed event.
void AdNetwork::Shutdown() {
    pending_.clear();
    showing_.reset();
    screen_.reset();
    strip_.reset();
}

}  // namespace engine::sdk
