/*
 * Adds up frame time until `delay`, then makes a single attempt to damage or collapse a fracture
 * body.
 */
#include "engine/fracture/WreckTimer.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/fracture/WreckRigid.h"

namespace engine {

REFLECT_COMPONENT(WreckTimer, "WreckTimer") { WreckTimer::Reflect(type); }

void WreckTimer::Reflect(TypeBuilder<WreckTimer>& type) {
    type.Field("target", &WreckTimer::target)
        .Field("delay", &WreckTimer::delay)
        .Field("damage", &WreckTimer::damage)
        .Field("radius", &WreckTimer::radius)
        .Field("point", &WreckTimer::point)
        .Field("collapse", &WreckTimer::collapse);
}

void WreckTimer::Update() {
    if (*fired_) return;
    *elapsed_ += Time::deltaTime();
    // With a delay of 1 and frames of 0.4 s, the sums 0.4 and 0.8 return here and 1.2 goes on.
    if (*elapsed_ < delay) return;
    *fired_ = true;
    // `fired_` is already set, so finding no body uses up the one attempt.
    WreckRigid* body = target ? target.get() : GetComponent<WreckRigid>();
    if (!body) return;
    if (collapse) {
        body->StartCollapse();
    } else {
        body->ApplyDamage(damage, body->transform().TransformPoint(point), radius);
    }
}

}  // namespace engine
