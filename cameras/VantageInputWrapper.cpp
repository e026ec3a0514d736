#include "cameras/VantageInputWrapper.h"

#include "engine/core/Reflection.h"
#include "engine/vcam/CameraInput.h"

float VantageInputWrapper::GetInputAxis(std::string_view axisName) {
    (void)axisName;
    return 0;
}

void VantageInputWrapper::Start() {
    engine::CameraInput::SetAxisProvider(&VantageInputWrapper::GetInputAxis);
    _installed = true;
}

// The provider is a plain function, but a run that ends should leave the engine as it found it.
void VantageInputWrapper::OnDestroy() {
    if (_installed) engine::CameraInput::SetAxisProvider({});
}

REFLECT_COMPONENT(VantageInputWrapper, "VantageInputWrapper") {
    type.Field("TouchSensitivityX", &VantageInputWrapper::TouchSensitivityX)
        .Field("TouchSensitivityY", &VantageInputWrapper::TouchSensitivityY)
        .Field("TouchXInputMapTo", &VantageInputWrapper::TouchXInputMapTo)
        .Field("TouchYInputMapTo", &VantageInputWrapper::TouchYInputMapTo);
}
