#include "frame/Shared/CollisionObject.h"
#include "frame/Shared/TriggerObject.h"
#include "engine/core/Reflection.h"

REFLECT_COMPONENT(TriggerObject, "TriggerObject") {}
REFLECT_COMPONENT(CollisionObject, "CollisionObject") {}
