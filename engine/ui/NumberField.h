#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Label;

// What a number field lets in: the characters of a decimal number, or of a whole one.
enum class NumberFieldContent { Decimal, Integer };

// A field for typing a number, with a keyboard or a finger. A tap (or a click) on it starts an edit: the text
// shows a caret; the keys 0 to 9, '.' and '-' type, Backspace erases, Return ends the edit and Escape cancels it.
// The field's keypad, when it has one, shows while the edit lasts and its keys (NumberPadKey) do the same for
// fingers. A tap anywhere else, or the field going away, ends the edit as well.
//
// Ending an edit hands the text to the end-of-edit listeners; cancelling puts the text back as it was. The
// field keeps out characters that no number has, but what the text is worth is the listener's judgement.
class NumberField final : public Behaviour, public IPointerClickHandler {
public:
    using EndEditListener = std::function<void(const std::string&)>;

    NumberField() = default;
    NumberField(const NumberField& other);

    // Where the text shows.
    Ref<Label> textComponent;
    // Shown while an edit lasts (optional): a panel of NumberPadKey buttons.
    Ref<GameObject> keypad;
    NumberFieldContent contentType = NumberFieldContent::Decimal;
    int characterLimit = 12;

    const std::string& text() const { return text_; }
    // Sets the text as shown (an edit under way goes on from it); listeners are not told.
    void SetText(std::string value);

    Event<const std::string&>::Id AddEndEditListener(EndEditListener listener) { return endEdit_->Add(std::move(listener)); }
    void RemoveEndEditListener(Event<const std::string&>::Id id) { endEdit_->Remove(id); }

    bool isFocused() const { return Focused() == this; }
    // The field being edited, if any (one at a time).
    static NumberField* Focused();

    // Starts an edit (ending another field's).
    void Focus();
    // Types one character, when the field lets it in and there is room.
    void Type(char character);
    void Erase();
    // Ends the edit and tells the listeners the text.
    void EndEdit();
    // Ends the edit and puts the text back as it was when the edit began.
    void CancelEdit();
    // A keypad key: a digit, "." or "-", "back" (erase) or "done" (end the edit).
    void PressKey(std::string_view key);

    void OnPointerClick(PointerEventData& eventData) override;

    // The text shows this after it while the field is being edited.
    static constexpr const char* kCaret = "|";

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool Accepts(char character) const;
    void ReadKeyboard();
    void EndOnTapElsewhere();
    bool IsOwnOrKeypad(const GameObject& object) const;
    void Leave();
    void Show();

    std::string text_;
    std::string before_;
    NotCopied<Event<const std::string&>> endEdit_;
};

}  // namespace engine
