#pragma once
#include "engine/core/Math.h"

// The target of a move or scale that keeps the current value on every flagged axis and takes the field's
// target on the others.
inline engine::Vector3 KeepAxes(engine::Vector3 current, engine::Vector3 target, bool keepX, bool keepY, bool keepZ) {
    return {keepX ? current.x : target.x, keepY ? current.y : target.y, keepZ ? current.z : target.z};
}
