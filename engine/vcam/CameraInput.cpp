/*
 * Answers camera axis reads from one provider shared by the whole program, or from the engine's
 * Input axes while it is empty, so installing one affects every GetInputAxis caller.
 */
#include "engine/vcam/CameraInput.h"

#include "engine/input/Input.h"

namespace engine {
namespace {
CameraInput::AxisProvider& Provider() {
    static CameraInput::AxisProvider provider;
    return provider;
}
}  // namespace

float CameraInput::GetInputAxis(std::string_view axisName) {
    if (const auto& provider = Provider()) return provider(axisName);
    return Input::GetAxis(axisName);
}

void CameraInput::SetAxisProvider(AxisProvider provider) { Provider() = std::move(provider); }

bool CameraInput::hasCustomProvider() { return static_cast<bool>(Provider()); }

}  // namespace engine
