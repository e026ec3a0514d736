#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace engine {
class GameObject;
class Label;
class World;
}  // namespace engine

namespace engine::sdk {

// The card of a full-screen house advert, over the whole game: the advert itself, a countdown under it, and
// at the top right a close button once the countdown has run out (a rewarded advert shows a skip button
// before that, which leaves without the reward). The backdrop takes every pointer, so nothing under it can be
// pressed while the advert is up.
class HouseAdScreen final : public Behaviour {
public:
    static constexpr int kSortingOrder = 30000;

    struct Actions {
        std::function<void()> close;  // the close or skip button
        std::function<void()> click;  // the advert's own button
    };
    static HouseAdScreen& Build(World& world, AdFormat format, const HouseCreative& creative, Actions actions);

    void SetCountdown(double secondsLeft);
    void CountdownFinished();

    AdFormat format = AdFormat::Interstitial;
    Ref<Label> countdown;
    Ref<GameObject> closeButton;
    Ref<GameObject> skipButton;

private:
    static void BuildCard(World& world, GameObject& root, AdFormat format, const HouseCreative& creative,
                          const std::function<void()>& click);
    static GameObject& CornerButton(World& world, GameObject& root, const char* text, const char* color,
                                    const std::function<void()>& close);
    int shownSeconds_ = -1;
};

}  // namespace engine::sdk
