#include "vehicle/SkidMark.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using engine::FieldRange;

void SkidMark::Expire() {
    if (_expiring) return;
    _expiring = true;
    StartRoutine(DestroyAfterLife());
}

engine::Routine SkidMark::DestroyAfterLife() {
    co_await engine::WaitForSeconds(_life);
    engine::Destroy(gameObject());
}

REFLECT_COMPONENT(SkidMark, "SkidMark") { type.Field("_life", &SkidMark::_life, FieldRange::Positive()); }
