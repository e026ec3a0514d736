#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/sdk/AdTypes.h"

namespace engine::sdk {
class AdNetwork;
}

namespace PylonSdk {

class AdsMngr;

// What the four format wrappers share: the unit they load from and their waterfall of production units, the
// delayed request again, and the retry once every unit has failed.
//
// `_adUnitId` starts as the network's test unit of the format and becomes the first production unit when the
// wrapper starts, unless test adverts are asked for. A failed load moves one unit down the list and asks again
// 0.5 s later; when the last unit has failed too, the wrapper starts again from the first unit after a pause
// that doubles with each round (2 s up to 64 s), so adverts come back once the network fills again.
class AdFormatImp : public engine::Behaviour {
public:
    static constexpr double kRequestAgainDelay = 0.5;
    static constexpr double kFirstRetryDelay = 2;
    static constexpr double kLongestRetryDelay = 64;

    std::string _adUnitId;

    virtual engine::sdk::AdFormat format() const = 0;
    // The production units of the format, in waterfall order.
    virtual const std::vector<std::string>& Ids() const = 0;
    // Loads an advert of this format from `_adUnitId`.
    virtual void Request() = 0;

    // The pause before the next round of the waterfall once it has run out (tests).
    double retryDelay() const { return _retryDelay; }

protected:
    void Awake() override;
    void Start() override;

    AdsMngr* Manager() const;
    bool TestAds() const;
    static engine::sdk::AdNetwork* Network();
    // Moves `_adUnitId` to the next unit of the list; false (and nothing moved) at its end, or with test adverts.
    bool IdAvaialble();
    void ResetToFirstUnit();
    // Asks for an advert again in 0.5 s.
    void RequestAgain();
    // A load failed: the next unit in 0.5 s, or, past the last one, the first again after the back-off.
    void NextUnitOrRetry();
    // A load came back: the back-off starts over.
    void LoadSucceeded() { _retryDelay = kFirstRetryDelay; }
    // One load at a time: a request while one is under way waits for its answer instead.
    bool BeginLoad();
    void EndLoad() { _loading = false; }
    static void MLogs(const std::string& log);
    static void LogAnalyticsEvent(const std::string& name);
    static double Now();

private:
    engine::Routine RequestAfter(double seconds);
    double _retryDelay = kFirstRetryDelay;
    bool _loading = false;
};

}  // namespace PylonSdk
