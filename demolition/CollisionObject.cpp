/*
 * Registers the collision relay with reflection, with no fields to set.
 */
#include "demolition/CollisionObject.h"

#include "engine/core/Reflection.h"

REFLECT_COMPONENT(CollisionObject, "CollisionObject") {}
