#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

// The flight of earned bricks: a burst of brick icons from the shared pool scatters from where they were
// earned and flies into the display's icon, which punches as each lands.
class CurrencyAnimation : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Transform> CashContainer;     // the icons fly in it
    engine::Ref<engine::Transform> CashIcon;          // where they land
    engine::Ref<engine::Transform> CashInitialPoint;  // start point and full size of the icons

    void AnimateCash(engine::Transform& originObject, int amount, Callback onComplete = {});
    void AnimateCash(engine::Transform& originObject, engine::Transform& inititalPosition, int amount,
                     Callback onComplete = {});
    // No more icons than this are in the air at once, whatever the amount asked for.
    static constexpr int kMaxIconsInFlight = 36;

    // Flies `amount` icons, 0.1 s apart, as many as kMaxIconsInFlight leaves room for; `onComplete` runs after
    // ViewConfig.CurrencyCollectionAnimationTime (real time) whether or not they have landed. An icon still
    // flying when its screen hides lands all the same.
    void Animate(engine::Transform& originObject, engine::Transform& inititalPosition, int amount,
                 Callback onComplete = {});

    // How many icons are in the air (tests).
    int iconsInFlight() const { return *_inFlight; }

protected:
    void Awake() override;

private:
    void FlyIcon(int index, engine::Vector3 start, engine::Vector3 size, engine::Vector3 target);
    void Land(engine::Transform& icon);

    engine::Vector3 _cashIconInitialScale{1, 1, 1};
    engine::NotCopied<engine::SequenceHandle> _sequence;
    engine::NotCopied<int> _inFlight;
};
