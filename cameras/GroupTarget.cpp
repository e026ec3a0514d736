/*
 * Announces this object's transform to the target group events, and withdraws it on destruction.
 */
#include "cameras/GroupTarget.h"

#include "engine/core/Reflection.h"
#include "frame/Events/TargetGroup.h"

void GroupTarget::OnLoadGame() { TargetGroup::DoFireAssignTarget(&transform()); }

void GroupTarget::OnDestroy() { TargetGroup::DoFireRemoveTarget(&transform()); }

REFLECT_COMPONENT(GroupTarget, "GroupTarget") {}
