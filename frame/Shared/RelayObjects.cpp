/*
 * Registers the two relay components for reflection, without any fields.
 */
#include "engine/core/Reflection.h"
#include "frame/Shared/CollisionObject.h"
#include "frame/Shared/TriggerObject.h"

REFLECT_COMPONENT(TriggerObject, "TriggerObject") {}
REFLECT_COMPONENT(CollisionObject, "CollisionObject") {}
