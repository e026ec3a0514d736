#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {
class NumberField;
}

// The developer panel's A/B group line: shows the group of the remote configuration and takes a whole number
// for it. Vehicles and buildings read the group when they are made, so a change holds for the next vehicle.
class DevABControls : public engine::Behaviour {
public:
    engine::Ref<engine::NumberField> _inputField;

    void UpdateValue();
    void SetState(bool state);
    void OnValueChange(const std::string& value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refuse();
    engine::NotCopied<engine::Event<const std::string&>::Id> _listener;
};
