#pragma once
#include "frame/Enums.h"

// Which mode the city builder begins in.
struct CBModeInfo {
    Enums::CityBuilderState State = Enums::CityBuilderState::Idle;

    CBModeInfo() = default;
    explicit CBModeInfo(Enums::CityBuilderState _State) : State(_State) {}
};
