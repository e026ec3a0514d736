/*
 * Turns an earned amount into a burst of pooled icons. Both AnimateCash forms lead to Animate,
 * which places the container, reads start, size and target, and calls FlyIcon once for each icon
 * the limit allows. FlyIcon raises the _inFlight count and Land lowers it, so the two have to stay
 * paired for the limit to work. The caller's callback runs on its own timer, apart from the icons.
 */
#include "screens/Currency/CurrencyAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/ResourcePool/PoolManager.h"
#include "services/Vibration.h"

using engine::Tween;
using engine::Vector3;
using Keel::Configurations::Configs;
using Keel::ResourcePool::Pool;
using Keel::ResourcePool::PoolManager;

namespace {

float AnimationTime() { return Configs::ViewConfigs->CurrencyCollectionAnimationTime; }
float DisperseTime() { return Configs::ViewConfigs->CurrencyCollectionDisperseTime; }
engine::Transform* IconTemplate() { return Configs::ViewConfigs->BrickObject.get(); }

// A point picked evenly inside the unit circle.
engine::Vector2 InsideUnitCircle() {
    // Points are drawn in the square from -1 to 1 and redrawn until one lies in the circle, as
    // about 79% do. A random angle with an evenly drawn radius would crowd the centre instead.
    for (;;) {
        const engine::Vector2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

}  // namespace

void CurrencyAnimation::Awake() {
    // Kept as the rest scale that Land goes back to before each punch.
    _cashIconInitialScale = CashIcon->localScale();
}

void CurrencyAnimation::AnimateCash(engine::Transform& originObject, int amount, Callback onComplete) {
    // Without a start point from the caller, CashInitialPoint gives both the place and the icon
    // size.
    Animate(originObject, *CashInitialPoint, amount, std::move(onComplete));
}

void CurrencyAnimation::AnimateCash(engine::Transform& originObject, engine::Transform& inititalPosition, int amount,
                                    Callback onComplete) {
    Animate(originObject, inititalPosition, amount, std::move(onComplete));
}

void CurrencyAnimation::Animate(engine::Transform& originObject, engine::Transform& inititalPosition, int amount,
                                Callback onComplete) {
    // The burst starts where the bricks were earned, in front of the screen's other elements.
    const Vector3 origin = originObject.position();
    CashContainer->SetPosition({origin.x, origin.y, CashContainer->position().z});
    Vector3 local = CashContainer->localPosition();
    // Depth is set in local space after the world move, so it ends at -2 whatever z that move
    // produced.
    local.z = -2;
    CashContainer->SetLocalPosition(local);
    // Start and size are local values because each icon becomes a child of the container; the
    // target is a world position, as the landing icon need not share that parent.
    const Vector3 start = inititalPosition.localPosition();
    const Vector3 size = inititalPosition.localScale();
    const Vector3 target = CashIcon->position();
    // With 30 icons in the air and an amount of 10, room is 6 and six icons fly. A negative amount
    // gives none.
    const int room = std::max(kMaxIconsInFlight - *_inFlight, 0);
    const int icons = std::clamp(amount, 0, room);
    for (int i = 0; i < icons; ++i) FlyIcon(i, start, size, target);
    // Reached even when no icon flies, so a full limit does not hold the callback back. The link
    // ties the timer to this component.
    if (onComplete) Tween::DelayedCall(AnimationTime(), std::move(onComplete)).SetLink(*this);
}

void CurrencyAnimation::FlyIcon(int index, Vector3 start, Vector3 size, Vector3 target) {
    engine::Transform* iconTemplate = IconTemplate();
    // Both early returns come before _inFlight goes up, so an icon that never flies takes no room.
    if (!iconTemplate) return;
    engine::Transform* icon = PoolManager::GetFromPool(Pool::Brick, *iconTemplate);
    if (!icon) return;
    icon->SetParent(CashContainer.get(), false);
    icon->SetLocalPosition(start);
    icon->gameObject().SetActive(true);
    // A pooled icon may still have the size of its last flight; from zero, the joined scale tween
    // grows it to full size.
    icon->SetLocalScale(Vector3::zero());

    const engine::Vector2 d = InsideUnitCircle();
    const float flight = engine::Random::Range(0.5f, 0.8f);
    // The scatter is an ellipse twice as wide as it is high: d of (0.5, -0.4) puts the icon 125 to
    // the right of the start and 50 below it.
    const Vector3 scattered{start.x + 250 * d.x, start.y + 125 * d.y, start.z};
    ++*_inFlight;
    engine::Ref<CurrencyAnimation> self(this);
    engine::Ref<engine::Transform> flying(icon);
    *_sequence = Tween::Sequence();
    // The wait strings the burst out: index 3 starts after 0.3 s. Scatter and growth then run
    // together, and the flight to the target follows.
    _sequence->AppendInterval(static_cast<float>(index) * 0.1f)
        .Append(Tween::DoLocalMove(*icon, scattered, DisperseTime()).SetEase(engine::Ease::OutQuad))
        .Join(Tween::DoScale(*icon, size, 0.2f).SetEase(engine::Ease::Linear))
        .Append(Tween::DoMove(*icon, target, flight).SetEase(engine::Ease::Linear))
        .SetTarget(*icon)
        .OnComplete([self, flying] {
            if (self && flying) self->Land(*flying);
        });
}

void CurrencyAnimation::Land(engine::Transform& icon) {
    --*_inFlight;
    PoolManager::AddToPool(Pool::Brick, icon);
    if (CashIcon) {
        // Icons can land while the last punch still runs. Stopping it and restoring the scale
        // first keeps a new punch from starting on a swollen icon.
        Tween::Kill(*CashIcon);
        CashIcon->SetLocalScale(_cashIconInitialScale);
        Tween::PunchScale(*CashIcon, {0.1f, 0.1f, 0.1f}, 0.1f, 1, 1).SetEase(engine::Ease::Linear);
    }
    Keel::Hatpics::Vibration::Vibrate(Keel::Hatpics::ImpactFeedback::Light);
}

REFLECT_COMPONENT(CurrencyAnimation, "CurrencyAnimation") {
    type.Field("CashContainer", &CurrencyAnimation::CashContainer).Required()
        .Field("CashIcon", &CurrencyAnimation::CashIcon).Required()
        .Field("CashInitialPoint", &CurrencyAnimation::CashInitialPoint).Required();
}
