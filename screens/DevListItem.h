#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class NumberField;
}  // namespace engine
namespace Keel::Configurations {
class GameConfig;
}
struct DevTunable;

// One line of the developer panel: a tuned value's name and a field showing it. A number entered there is
// written at once into the configuration its reader reads: the running vehicle's own tuning copy for the
// driving values, the shared configuration for the tread and camera-shake values. A text that is not a
// finite number, or not above zero where the value is a speed, a power or a duration, is refused ("Invalid
// value") and the field shows the value again.
class DevListItem : public engine::Behaviour {
public:
    engine::Ref<engine::Label> _labelText;
    engine::Ref<engine::NumberField> _inputField;

    void Initialize(const std::string& fieldName);
    void UpdateValue();
    void SetState(bool state);
    void OnValueChange(const std::string& value);

    const DevTunable* field() const { return _field; }
    // The configuration the line writes now.
    Keel::Configurations::GameConfig* Target() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refuse();

    const DevTunable* _field = nullptr;
    engine::NotCopied<engine::Event<const std::string&>::Id> _listener;
};
