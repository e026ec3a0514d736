/*
 * Edits a number as plain text, one field at a time. A static reference names the focused field;
 * Focus ends another field's edit before taking it, and the editing methods do nothing without it.
 * Update polls the keyboard, then new touches, while keypad keys arrive through PressKey and reach
 * the same methods. EndEdit and CancelEdit both close through Leave.
 */
#include "engine/ui/NumberField.h"

#include <cctype>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

namespace engine {

REFLECT_ENUM(NumberFieldContent, "NumberFieldContent") {
    type.Enumerator("Decimal", NumberFieldContent::Decimal).Enumerator("Integer", NumberFieldContent::Integer);
}

REFLECT_COMPONENT(NumberField, "NumberField") {
    type.Field("textComponent", &NumberField::textComponent)
        .Field("keypad", &NumberField::keypad)
        .Field("contentType", &NumberField::contentType)
        .Field("characterLimit", &NumberField::characterLimit);
}

namespace {
Ref<NumberField>& FocusedField() {
    static Ref<NumberField> focused;
    return focused;
}

// The keys that type, and what they type.
struct TypingKey {
    KeyCode key;
    char character;
};
constexpr TypingKey kTypingKeys[] = {
    {KeyCode::Alpha0, '0'}, {KeyCode::Alpha1, '1'}, {KeyCode::Alpha2, '2'}, {KeyCode::Alpha3, '3'},
    {KeyCode::Alpha4, '4'}, {KeyCode::Alpha5, '5'}, {KeyCode::Alpha6, '6'}, {KeyCode::Alpha7, '7'},
    {KeyCode::Alpha8, '8'}, {KeyCode::Alpha9, '9'}, {KeyCode::Period, '.'}, {KeyCode::Minus, '-'},
};
}  // namespace

// Copies settings and text, but not the listeners or the text saved for cancelling. The copy is
// not focused, as focus belongs to one object.
NumberField::NumberField(const NumberField& other)
    : Behaviour(other),
      textComponent(other.textComponent),
      keypad(other.keypad),
      contentType(other.contentType),
      characterLimit(other.characterLimit),
      text_(other.text_) {}

NumberField* NumberField::Focused() { return FocusedField().get(); }

void NumberField::SetText(std::string value) {
    text_ = std::move(value);
    Show();
}

void NumberField::Show() {
    // The caret is added for display only and never enters text_: "12" shows as "12|".
    if (Label* label = textComponent.get()) label->SetText(isFocused() ? text_ + kCaret : text_);
}

// Judges a character without its place, so "1-2" can be typed; '-' passes for both content types.
bool NumberField::Accepts(char character) const {
    // The cast matters: isdigit is undefined for negative values other than EOF, which a plain
    // char may hold.
    if (std::isdigit(static_cast<unsigned char>(character))) return true;
    if (character == '-') return true;
    return character == '.' && contentType == NumberFieldContent::Decimal;
}

void NumberField::Focus() {
    if (isFocused()) return;
    if (NumberField* other = Focused()) other->EndEdit();
    FocusedField() = this;
    // Saved for CancelEdit. A SetText during the edit leaves it unchanged.
    before_ = text_;
    if (GameObject* pad = keypad.get()) pad->SetActive(true);
    Show();
}

void NumberField::Type(char character) {
    if (!isFocused() || !Accepts(character)) return;
    // Limits typing only; SetText can store a longer text.
    if (static_cast<int>(text_.size()) >= characterLimit) return;
    text_ += character;
    Show();
}

void NumberField::Erase() {
    if (!isFocused() || text_.empty()) return;
    text_.pop_back();
    Show();
}

void NumberField::Leave() {
    // Focus is cleared before Show, or the label would keep its caret.
    FocusedField() = nullptr;
    if (GameObject* pad = keypad.get()) pad->SetActive(false);
    Show();
}

void NumberField::EndEdit() {
    if (!isFocused()) return;
    Leave();
    // Listeners run after focus is gone, so one that calls EndEdit again returns at once.
    endEdit_->Invoke(text_);
}

void NumberField::CancelEdit() {
    if (!isFocused()) return;
    text_ = before_;
    Leave();
}

void NumberField::PressKey(std::string_view key) {
    if (key == "back") {
        Erase();
    } else if (key == "done") {
        EndEdit();
    } else if (key.size() == 1) {
        Type(key.front());
    }
}

void NumberField::OnPointerClick(PointerEventData&) { Focus(); }

void NumberField::Update() {
    if (!isFocused()) return;
    ReadKeyboard();
    // Return or Escape may just have ended the edit.
    if (isFocused()) EndOnTapElsewhere();
}

void NumberField::ReadKeyboard() {
    for (const TypingKey& typing : kTypingKeys) {
        if (Input::GetKeyDown(typing.key)) Type(typing.character);
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Erase();
    // Keys typed in the same frame are already in the text here, and Escape wins over Return.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        CancelEdit();
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        EndEdit();
    }
}

bool NumberField::IsOwnOrKeypad(const GameObject& object) const {
    if (object.transform().IsChildOf(transform())) return true;
    const GameObject* pad = keypad.get();
    return pad && object.transform().IsChildOf(pad->transform());
}

// A finger put down on anything but the field or its keypad ends the edit, as a tap on a button elsewhere.
void NumberField::EndOnTapElsewhere() {
    UISystem* ui = UISystem::Current();
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        // A touch that hits nothing, or comes with no current UI system, counts as elsewhere.
        const GameObject* hit = ui ? ui->Raycast(touch.position).object : nullptr;
        if (!hit || !IsOwnOrKeypad(*hit)) {
            EndEdit();
            return;
        }
    }
}

// Ends rather than cancels, so listeners receive what was typed so far.
void NumberField::OnDisable() { EndEdit(); }

}  // namespace engine
