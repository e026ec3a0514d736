/*
 * Builds the developer panel once and opens it by counted taps. Initialize either hides the button
 * and panel, when developer mode is off, or wires the buttons, has MakeLines clone the template
 * and leaves the panel closed. OnShowButtonClicked and the TapWindow routine share
 * _showButtonClickCount: each tap restarts the routine, and one that runs its full time clears the
 * count.
 */
#include "screens/DevView.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/DevSettings.h"
#include "screens/DevListItem.h"
#include "screens/DevViewFields.h"

void DevView::Initialize() {
    // A second run would add the listeners again, counting each tap twice, and double the lines.
    // The flag is set before the developer mode test, so a later change of that setting does not
    // build the panel.
    if (*_initialized) return;
    *_initialized = true;
    if (!DevSettings::Enabled) {
        if (_showButton) _showButton->gameObject().SetActive(false);
        if (_container) _container->SetActive(false);
        return;
    }
    if (_closeButton) _closeButton->onClick.AddListener([this] { Hide(); });
    if (_showButton) _showButton->onClick.AddListener([this] { OnShowButtonClicked(); });
    MakeLines();
    Hide();
}

void DevView::MakeLines() {
    DevListItem* line = _listItemTemplate.get();
    if (!line) return;
    const auto* templateRect = line->GetComponent<engine::RectTransform>();
    // A template 60 high gives a step of 72, so lines sit at y, y - 72, y - 144 and so on. Without
    // a rectangle the height counts as 100.
    const float step = (templateRect ? templateRect->sizeDelta().y : 100) + kLineGap;
    float y = templateRect ? templateRect->anchoredPosition().y : 0;
    for (const DevTunable& tunable : DevViewFieldTable::All()) {
        engine::GameObject& made = engine::World::Current().Instantiate(line->gameObject(), _itemsContainer.get());
        auto* item = made.GetComponent<DevListItem>();
        // Only y changes from line to line; x stays as cloned from the template.
        if (auto* rect = made.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        y -= step;
        item->Initialize(std::string(tunable.name));
        _lines->emplace_back(item);
    }
}

void DevView::Show() {
    if (_container) _container->SetActive(true);
}

void DevView::Hide() {
    if (_container) _container->SetActive(false);
}

void DevView::SetState(bool state) {
    if (state) {
        Show();
    } else {
        Hide();
    }
}

void DevView::OnShowButtonClicked() {
    if (!DevSettings::Enabled) return;
    // The fifth tap takes the count from 4 to 5 and opens the panel; clearing it makes the next
    // opening need five new taps.
    if (++_showButtonClickCount >= kTapsToOpen) {
        Show();
        _showButtonClickCount = 0;
    }
    // The earlier window has to stop first, or it would clear the count 0.75 s after an older tap,
    // in the middle of a series.
    StopRoutine(_showButtonCR);
    _showButtonCR = StartRoutine(TapWindow());
}

engine::Routine DevView::TapWindow() {
    co_await engine::WaitForSeconds(kTapWindow);
    _showButtonClickCount = 0;
}

// The tap window's routine stops with the display; the taps counted so far go with it.
void DevView::OnDisable() { _showButtonClickCount = 0; }

REFLECT_COMPONENT(DevView, "DevView") {
    type.Field("_container", &DevView::_container)
        .Field("_closeButton", &DevView::_closeButton)
        .Field("_showButton", &DevView::_showButton)
        .Field("_listItemTemplate", &DevView::_listItemTemplate)
        .Field("_itemsContainer", &DevView::_itemsContainer);
}
