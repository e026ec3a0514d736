/*
 * Edits one tuned float of a GameConfig through a text field. Initialize finds the table entry by
 * name and keeps it; UpdateValue reads and OnValueChange writes through that entry's member
 * pointer. Target picks the configuration anew on each call, so both follow the vehicle of the
 * moment. Until Initialize has found an entry, _field is null and UpdateValue leaves the field
 * alone.
 */
#include "screens/DevListItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberField.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/EventManager.h"
#include "screens/DevViewFields.h"
#include "vehicle/VehicleController.h"

using Keel::Configurations::Configs;
using Keel::Configurations::GameConfig;
using Keel::Events::EventManager;

namespace {
// The whole text as a float, or nothing.
bool ParseFloat(const std::string& text, float& value) {
    const std::optional<float> read = engine::NumberText::ParseFloat(text);
    // On failure the caller's value stays as it was.
    if (read) value = *read;
    return read.has_value();
}

std::string FloatText(float value) { return engine::NumberText::Format(value); }
}  // namespace

void DevListItem::Initialize(const std::string& fieldName) {
    if (engine::Label* label = _labelText.get()) label->SetText(fieldName);
    _field = DevViewFieldTable::Find(fieldName);
    // An unknown name is only logged: the line still appears, but it shows no value and refuses
    // each entry.
    if (!_field) engine::Log::Error("the developer panel has no tuned value named '" + fieldName + "'");
    // The listener test keeps a second Initialize from subscribing again, which would handle each
    // edit twice.
    if (engine::NumberField* input = _inputField.get(); input && !*_listener) {
        *_listener = input->AddEndEditListener([this](const std::string& text) { OnValueChange(text); });
    }
    UpdateValue();
    SetState(true);
}

void DevListItem::OnEnable() { UpdateValue(); }

void DevListItem::OnDestroy() {
    if (engine::NumberField* input = _inputField.get(); input && *_listener) input->RemoveEndEditListener(*_listener);
}

GameConfig* DevListItem::Target() const {
    // With no vehicle, or no VehicleController on it, even a driving value falls through to the
    // shared configuration.
    if (_field && _field->vehicleCopy) {
        engine::Transform* vehicle = EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get();
        if (auto* controller = vehicle ? vehicle->gameObject().GetComponent<VehicleController>() : nullptr) {
            return &controller->EditableTuning();
        }
    }
    return Configs::GameConfigs;
}

void DevListItem::UpdateValue() {
    engine::NumberField* input = _inputField.get();
    GameConfig* config = Target();
    if (!input || !_field || !config) return;
    input->SetText(FloatText(config->*(_field->member)));
}

void DevListItem::SetState(bool state) { gameObject().SetActive(state); }

void DevListItem::Refuse() {
    engine::Log::Info("Invalid value");
    UpdateValue();
}

void DevListItem::OnValueChange(const std::string& value) {
    float number = 0;
    GameConfig* config = Target();
    // The order matters: _field and config are tested before use, and Allows sees number only once
    // the text has parsed.
    if (!_field || !config || !ParseFloat(value, number) || !_field->Allows(number)) {
        Refuse();
        return;
    }
    config->*(_field->member) = number;
    // The field is rewritten from the stored value, so it shows what was kept, not the text as
    // typed.
    UpdateValue();
}

REFLECT_COMPONENT(DevListItem, "DevListItem") {
    type.Field("_labelText", &DevListItem::_labelText).Field("_inputField", &DevListItem::_inputField);
}
