#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
}
class DevListItem;

// The hidden developer panel over the gameplay display: one line per tuned value (DevViewFields) and the A/B
// group. Five taps on the small show button, each within 0.75 s of the one before, open it; the close button
// hides it. It exists only in developer mode (--dev): otherwise the show button is not there and taps on its
// place open nothing, so that a player cannot stumble into it by tapping quickly.
class DevView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _showButton;
    engine::Ref<DevListItem> _listItemTemplate;
    engine::Ref<engine::Transform> _itemsContainer;

    static constexpr int kTapsToOpen = 5;
    static constexpr float kTapWindow = 0.75f;
    // Reference units between the tops of two lines, beyond a line's own height.
    static constexpr float kLineGap = 12;

    void Initialize();
    void Show();
    void Hide();
    void SetState(bool state);
    void OnShowButtonClicked();

    bool isShown() const { return _container && _container->activeSelf(); }
    int showButtonClickCount() const { return _showButtonClickCount; }
    const std::vector<engine::Ref<DevListItem>>& lines() const { return *_lines; }

protected:
    void OnDisable() override;

private:
    void MakeLines();
    engine::Routine TapWindow();

    int _showButtonClickCount = 0;
    engine::RoutineHandle _showButtonCR;
    engine::NotCopied<std::vector<engine::Ref<DevListItem>>> _lines;
    engine::NotCopied<bool> _initialized;
};
