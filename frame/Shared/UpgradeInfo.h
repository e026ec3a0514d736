#pragma once
#include "frame/Enums.h"

// Which vehicle upgrade was bought.
struct UpgradeInfo {
    Enums::UpgradeType Type = Enums::UpgradeType::Speed;

    UpgradeInfo() = default;
    explicit UpgradeInfo(Enums::UpgradeType _Type) : Type(_Type) {}
};
