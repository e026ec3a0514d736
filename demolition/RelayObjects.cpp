/*
 * Registers two component types for reflection, neither with fields of its own.
 */
#include "demolition/CollisionObject.h"
#include "demolition/TriggerObject.h"
#include "engine/core/Reflection.h"

REFLECT_COMPONENT(TriggerObject, "TriggerObject") {}
REFLECT_COMPONENT(CollisionObject, "CollisionObject") {}
