/*
 * Registers the component under its scene name, with no fields listed.
 */
#include "services/RemoteConfigsManager.h"

#include "engine/core/Reflection.h"

REFLECT_COMPONENT(RemoteConfigsManager, "RemoteConfigsManager") {}
