/*
 * Shows and hides screens in answer to hub events. A show request makes the screen the first time
 * and reuses it afterwards, moves it in front and pushes it on the stack; a hide request pops the
 * top. Hiding leaves the made screen in the map, so the map holds what exists and the stack holds
 * what is open.
 */
#include "ui/UIViewController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "frame/Events/EventManager.h"

namespace Keel::UIView {

using Keel::Events::EventManager;
using Keel::Events::Handler;

void UIViewController::RegisterEvents() {
    EventManager::OnShowView += Handler(this, &UIViewController::ShowView);
    EventManager::OnHideView += Handler(this, &UIViewController::HideView);
    EventManager::OnHideAllViews += Handler(this, &UIViewController::HideAllViews);
    EventManager::OnGetOpenViewsCount += Handler(this, &UIViewController::GetOpenViewsCount);
}

// Each removal builds the same object and method pair as in RegisterEvents, so the two lists must
// be kept in step.
void UIViewController::UnregisterEvents() {
    EventManager::OnShowView -= Handler(this, &UIViewController::ShowView);
    EventManager::OnHideView -= Handler(this, &UIViewController::HideView);
    EventManager::OnHideAllViews -= Handler(this, &UIViewController::HideAllViews);
    EventManager::OnGetOpenViewsCount -= Handler(this, &UIViewController::GetOpenViewsCount);
}

void UIViewController::ShowView(const UIViewDataModel& dataModel) {
    BindView(dataModel.ViewId);
    auto it = _bindedUIViews.find(dataModel.ViewId);
    // BindView reports no result, so a failed load shows up here as a missing or empty entry and
    // the request is dropped.
    if (it == _bindedUIViews.end() || !it->second) return;
    BaseUIViewController<>& view = *it->second;
    view.transform().SetAsLastSibling();
    view.Show(dataModel.ViewModel);
    // A screen shown twice without a hide holds two entries: both count as open and each takes its
    // own HideView.
    _activeViews.emplace_back(&view);
}

void UIViewController::BindView(Views viewId) {
    // An entry whose screen has been destroyed is empty, so it falls through and a new screen
    // replaces it.
    if (auto it = _bindedUIViews.find(viewId); it != _bindedUIViews.end() && it->second) return;
    engine::Template* screen = engine::Resources::LoadTemplate(ToString(viewId));
    if (!screen) return;  // logged by the loader; nothing shows this id
    engine::GameObject& instance = engine::World::Current().Instantiate(screen->root(), &*_ViewRefs->ViewContainer);
    // Switched off before it is placed, and left off: BindView only prepares the screen, and
    // ShowView does the showing.
    instance.SetActive(false);
    // The screen fills its container: placed at the container's origin, unscaled, its edges on the container's.
    instance.transform().SetLocalPosition(engine::Vector3::zero());
    instance.transform().SetLocalScale(engine::Vector3::one());
    if (auto* rect = instance.GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin(engine::Vector2::zero());
        rect->SetOffsetMax(engine::Vector2::zero());
    }
    auto* view = instance.GetComponent<BaseUIViewController<>>();
    if (!view) {
        engine::Log::Error("the screen template '" + ToString(viewId) + "' has no screen component on its root");
        return;
    }
    _bindedUIViews[viewId] = view;
}

BaseUIViewController<>* UIViewController::BoundView(Views viewId) const {
    auto it = _bindedUIViews.find(viewId);
    return it == _bindedUIViews.end() ? nullptr : it->second.get();
}

void UIViewController::HideView() {
    while (!_activeViews.empty()) {
        engine::Ref<BaseUIViewController<>> top = _activeViews.back();
        // Popped before Hide runs, so anything Hide triggers already sees the stack without this
        // screen. Entries of destroyed screens are dropped on the way and don't use up the
        // request.
        _activeViews.pop_back();
        if (top) {
            top->Hide();
            return;
        }
    }
}

// Screens close from the top down. Each HideView call removes at least one entry, so the loop ends
// even if only destroyed screens are left.
void UIViewController::HideAllViews() {
    while (!_activeViews.empty()) HideView();
}

}  // namespace Keel::UIView

REFLECT_COMPONENT(Keel::UIView::UIViewRefs, "UIViewRefs") {
    type.Field("ViewContainer", &Keel::UIView::UIViewRefs::ViewContainer).Required();
}
REFLECT_COMPONENT(Keel::UIView::UIViewController, "UIViewController") {
    type.Field("_ViewRefs", &Keel::UIView::UIViewController::_ViewRefs).Required();
}
