/*
 * Drives number fields through scripted taps and key presses and reads back the label, the focus,
 * the keypad's visibility and the reported texts. The fixture builds the scene, gives the first
 * field the text 25 and collects what its end-edit listener hears, so the expected reports are
 * what typing makes of 25. Scripted input is only queued by a call and acts as frames run, so the
 * helpers step frames before a test checks anything. One test skips the pointer and keyboard and
 * calls the second field directly, to check its character filter alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberField.h"

using namespace engine;

namespace {

// Two number fields and a keypad, as a tuning panel lays them out, and what the first field reports.
class NumberFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Speed is wired to a label and to the keypad, which starts inactive; Group has neither,
        // so tests on it read the field's own text. Backdrop fills the canvas and comes first,
        // which puts it behind the rest, to catch taps that miss them.
        Build(R"({ "name": "P", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Backdrop", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, { "type": "Image" } ] },
          { "name": "Speed", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [300, 90] }, { "type": "Image" },
              { "type": "NumberField", "textComponent": { "ref": "Speed/Text", "component": "Label" }, "keypad": "Keypad" } ],
            "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] },
          { "name": "Group", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [300, 90] }, { "type": "Image" },
              { "type": "NumberField", "contentType": "Integer", "characterLimit": 3 } ] },
          { "name": "Keypad", "active": false, "components": [ { "type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [600, 200] } ],
            "children": [
              { "name": "Seven", "components": [ { "type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [150, 150] }, { "type": "Image" }, { "type": "Button" }, { "type": "NumberPadKey", "key": "7" } ] },
              { "name": "Back", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [150, 150] }, { "type": "Image" }, { "type": "Button" }, { "type": "NumberPadKey", "key": "back" } ] },
              { "name": "Done", "components": [ { "type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [150, 150] }, { "type": "Image" }, { "type": "Button" }, { "type": "NumberPadKey", "key": "done" } ] } ] } ] })");
        Frames(1);
        speed = Find("P/Speed").GetComponent<NumberField>();
        group = Find("P/Group").GetComponent<NumberField>();
        // The text is set before the listener is added, so reports holds only what later edits
        // send.
        speed->SetText("25");
        speed->AddEndEditListener([this](const std::string& text) { reports.push_back(text); });
    }
    void Tap(const std::string& path) {
        // The target is measured at the moment of the call, so a keypad key can be tapped once the
        // tap on its field has opened the keypad.
        Input::scripted().Tap(ScreenRect(path).center());
        Frames(3);
    }
    void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) {
            // Each key gets its own frames, which keeps repeated keys, such as two Backspaces in a
            // row, separate presses.
            Input::scripted().TapKey(key);
            Frames(2);
        }
    }
    const std::string& shown() { return Find("P/Speed/Text").GetComponent<Label>()->text; }
    bool keypadShown() { return Find("P/Keypad").activeSelf(); }

    NumberField* speed = nullptr;
    NumberField* group = nullptr;
    std::vector<std::string> reports;
};

}  // namespace

TEST_F(NumberFieldTest, ATapStartsAnEditTheKeyboardTypesAndReturnReportsTheText) {
    EXPECT_EQ(shown(), "25");
    Tap("P/Speed");
    ASSERT_TRUE(speed->isFocused());
    EXPECT_TRUE(keypadShown());
    // The caret is part of what the label shows during an edit, and is gone again once the edit
    // ends.
    EXPECT_EQ(shown(), std::string("25") + NumberField::kCaret);
    // The two Backspaces empty 25, then the four keys build 12.5.
    Keys({KeyCode::Backspace, KeyCode::Backspace, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Period, KeyCode::Alpha5});
    EXPECT_TRUE(reports.empty());  // nothing is reported while the edit lasts
    Keys({KeyCode::Return});
    EXPECT_EQ(reports, std::vector<std::string>{"12.5"});
    EXPECT_FALSE(speed->isFocused());
    EXPECT_FALSE(keypadShown());
    EXPECT_EQ(shown(), "12.5");
}

TEST_F(NumberFieldTest, TheKeypadTypesErasesAndEndsTheEditForFingers) {
    Tap("P/Speed");
    // Back turns 25 into 2 and Seven makes it 27, the text that Done reports.
    Tap("P/Keypad/Back");
    Tap("P/Keypad/Seven");
    EXPECT_TRUE(speed->isFocused());  // a key of its keypad is not a tap elsewhere
    Tap("P/Keypad/Done");
    EXPECT_EQ(reports, std::vector<std::string>{"27"});
    EXPECT_FALSE(keypadShown());
}

TEST_F(NumberFieldTest, EscapeCancelsAndPutsTheTextBackUnreported) {
    Tap("P/Speed");
    // The field holds 259 when Escape comes, and goes back to the 25 it had when the edit began.
    Keys({KeyCode::Alpha9, KeyCode::Escape});
    EXPECT_FALSE(speed->isFocused());
    EXPECT_EQ(speed->text(), "25");
    EXPECT_TRUE(reports.empty());
}

TEST_F(NumberFieldTest, ATapElsewhereOrAnotherFieldEndsTheEditAndReportsIt) {
    Tap("P/Speed");
    Keys({KeyCode::Alpha0});
    Tap("P/Backdrop");
    EXPECT_EQ(reports, std::vector<std::string>{"250"});
    // This second edit types nothing, yet ending it still adds a report, which brings the count to
    // two.
    Tap("P/Speed");
    Tap("P/Group");
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(group->isFocused());
    EXPECT_FALSE(speed->isFocused());
    EXPECT_EQ(NumberField::Focused(), group);
}

TEST_F(NumberFieldTest, OnlyTheCharactersOfItsKindOfNumberGetInAndNoMoreThanItsLimit) {
    struct Case {
        NumberFieldContent content;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A refused character is skipped and typing goes on after it: the integer field drops the
    // period of -1.5 and still takes the 5, giving -15. The third case stops at three characters,
    // so 4 and 5 are lost.
    const Case cases[] = {{NumberFieldContent::Decimal, 12, "-1.5e+x", "-1.5"},
                          {NumberFieldContent::Integer, 12, "-1.5", "-15"},
                          {NumberFieldContent::Integer, 3, "12345", "123"}};
    for (const Case& c : cases) {
        group->contentType = c.content;
        group->characterLimit = c.limit;
        group->SetText("");
        group->Focus();
        for (const char* character = c.typed; *character; ++character) group->Type(*character);
        EXPECT_EQ(group->text(), c.kept) << c.typed;
        // Cancelling puts back the text from before the edit, so the check above has to come
        // first.
        group->CancelEdit();
    }
    speed->Type('1');  // not being edited
    EXPECT_EQ(speed->text(), "25");
}

TEST_F(NumberFieldTest, AFieldThatGoesAwayWhileEditedEndsItsEdit) {
    Tap("P/Speed");
    Keys({KeyCode::Alpha1});
    // Deactivating counts as finishing, not cancelling: 251 is reported. No frame runs before the
    // checks, so the report, the cleared focus and the hidden keypad must all come from this call.
    Find("P/Speed").SetActive(false);
    EXPECT_EQ(reports, std::vector<std::string>{"251"});
    EXPECT_EQ(NumberField::Focused(), nullptr);
    EXPECT_FALSE(keypadShown());
}
