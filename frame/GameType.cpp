/*
 * Registers GameType and its GameName field with the engine's reflection.
 */
#include "frame/GameType.h"

#include "engine/core/Reflection.h"

REFLECT_STRUCT(GameType, "GameType") {
    type.Field("GameName", &GameType::GameName);
}
