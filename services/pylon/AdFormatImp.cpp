/*
 * Decides which unit an advert format loads from and when it asks again after a failure.
 * NextUnitOrRetry either steps down the list or goes back to its start, and both ways reach the
 * derived class's Request through RequestAfter.
 */
#include "services/pylon/AdFormatImp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdNetwork.h"
#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

namespace PylonSdk {

void AdFormatImp::Awake() { _adUnitId = engine::sdk::TestUnitId(format()); }

// AdsMngr hands out the id lists and the test flag in its own Awake, so they are read here and not
// in Awake above.
void AdFormatImp::Start() {
    if (!TestAds() && !Ids().empty()) _adUnitId = Ids().front();
}

AdsMngr* AdFormatImp::Manager() const { return GetComponent<AdsMngr>(); }

bool AdFormatImp::TestAds() const {
    AdsMngr* manager = Manager();
    // Without a manager there are no settings, so the test unit stays in use.
    return !manager || manager->testAds;
}

engine::sdk::AdNetwork* AdFormatImp::Network() { return engine::sdk::AdNetwork::Current(); }

bool AdFormatImp::IdAvaialble() {
    if (TestAds()) return false;
    const std::vector<std::string>& ids = Ids();
    auto at = std::find(ids.begin(), ids.end(), _adUnitId);
    // With units A, B and C, a failure on B moves to C, and one on C ends the round. A unit that
    // is not on the list ends it too.
    if (at == ids.end() || at + 1 == ids.end()) return false;
    _adUnitId = *(at + 1);
    return true;
}

void AdFormatImp::ResetToFirstUnit() {
    if (!TestAds() && !Ids().empty() && _adUnitId != Ids().front()) _adUnitId = Ids().front();
}

bool AdFormatImp::BeginLoad() {
    // Only EndLoad clears this flag, so a load must reach it on success and on failure alike, or
    // later loads are refused.
    if (_loading) return false;
    _loading = true;
    return true;
}

void AdFormatImp::RequestAgain() { StartRoutine(RequestAfter(kRequestAgainDelay)); }

void AdFormatImp::NextUnitOrRetry() {
    if (IdAvaialble()) {
        RequestAgain();
        return;
    }
    const double wait = _retryDelay;
    // The wait was taken before the doubling, so failed rounds pause 2, 4, 8, 16, 32 and 64 s,
    // then 64 s each time until a load succeeds.
    _retryDelay = std::min(_retryDelay * 2, kLongestRetryDelay);
    MLogs("Every " + engine::sdk::ToString(format()) + " ad unit failed : trying again from the first in " +
          std::to_string(static_cast<int>(wait)) + " s");
    ResetToFirstUnit();
    StartRoutine(RequestAfter(wait));
}

engine::Routine AdFormatImp::RequestAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Request();
}

void AdFormatImp::MLogs(const std::string& log) { engine::Log::Info("$$ " + log); }

void AdFormatImp::LogAnalyticsEvent(const std::string& name) { Pylon::LogEvent(name); }

double AdFormatImp::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace PylonSdk
