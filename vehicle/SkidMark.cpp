/*
 * Resets a pooled trail when it is laid and schedules its return when it expires.
 */
#include "vehicle/SkidMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/TrailRenderer.h"
#include "frame/ResourcePool/EffectPool.h"

using engine::FieldRange;
using Keel::ResourcePool::EffectPool;

void SkidMark::Lay() {
    _expiring = false;
    if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
}

void SkidMark::Expire() {
    // Repeated calls must not schedule a second return; Lay clears the flag for the next use.
    if (_expiring) return;
    _expiring = true;
    EffectPool::ReturnAfter(gameObject(), _life);
}

REFLECT_COMPONENT(SkidMark, "SkidMark") { type.Field("_life", &SkidMark::_life, FieldRange::Positive()); }
