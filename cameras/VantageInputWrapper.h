#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

// Keeps the cameras from reacting to the player's axes: once it starts, every axis the cameras ask for reads 0.
class VantageInputWrapper : public engine::Behaviour {
public:
    float TouchSensitivityX = 10;
    float TouchSensitivityY = 10;
    std::string TouchXInputMapTo = "Mouse X";
    std::string TouchYInputMapTo = "Mouse Y";

    static float GetInputAxis(std::string_view axisName);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _installed = false;
};
