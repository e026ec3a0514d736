#pragma once
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/UIView/BaseUIViewRefs.h"

namespace Keel::UIView {

template <class... Refs>
class BaseUIViewController;

// A screen: shown with an optional model, hidden again.
template <>
class BaseUIViewController<> : public engine::Behaviour {
public:
    virtual void Show(const std::any& model) = 0;
    virtual void Hide() = 0;
};

// A screen with its references component. It listens to the hub only while shown; its buttons and texts are set up
// once, on the first show.
template <class T>
class BaseUIViewController<T> : public BaseUIViewController<> {
public:
    engine::Ref<T> _ViewRefs;

    void Show(const std::any& model) override {
        (void)model;
        RegisterEvents();
        if (!_isInitialized) {
            _isInitialized = true;
            Initialize();
        }
        SetState(true);
    }
    void Hide() override {
        UnregisterEvents();
        SetState(false);
    }

protected:
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;
    virtual void InitializeTexts() = 0;
    virtual void InitializeButtons() = 0;
    virtual void Initialize() {
        InitializeButtons();
        InitializeTexts();
    }
    void SetState(bool state) { gameObject().SetActive(state); }
    bool isInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace Keel::UIView
