/*
 * One name table serves both ToString and the reflected enumerators, which keeps a gear's names
 * equal.
 */
#include "frame/Shared/GearState.h"

#include "frame/EnumNames.h"

namespace {
constexpr EnumName<GearState> kGears[] = {{GearState::Drive, "Drive"}, {GearState::Reverse, "Reverse"}};
}  // namespace

std::string ToString(GearState gear) {
    return NameFromTable(kGears, gear);
}

REFLECT_ENUM(GearState, "GearState") {
    ReflectEnumerators(type, kGears);
}
