#pragma once
#include <functional>
#include <string_view>

namespace engine {

// Where virtual cameras read player axes (an orbiting follow camera's "Mouse X"). By default the engine's Input
// axes; the game may install its own answer (for instance one that keeps the cameras still).
class CameraInput {
public:
    using AxisProvider = std::function<float(std::string_view axisName)>;

    static float GetInputAxis(std::string_view axisName);
    // An empty provider restores the default.
    static void SetAxisProvider(AxisProvider provider);
    static bool hasCustomProvider();
};

}  // namespace engine
