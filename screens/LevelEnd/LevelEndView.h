#pragma once
#include <type_traits>

#include "frame/Events/EventManager.h"
#include "frame/UIView/BaseUIViewController.h"
#include "screens/LevelEnd/LevelEndViewRefs.h"
#include "services/Vibration.h"

// Base of the screens that close a level; it owns their one next button.
template <class T>
class LevelEndView : public Keel::UIView::BaseUIViewController<T> {
    static_assert(std::is_base_of_v<LevelEndViewRefs, T>);

public:
    // Closes the top view (this screen) and gives a light pulse, whatever the haptics setting.
    virtual void NextButtonClicked() {
        Keel::Events::EventManager::DoFireHideViewEvent();
        Keel::Hatpics::Vibration::Vibrate(Keel::Hatpics::ImpactFeedback::Light);
    }

protected:
    void InitializeButtons() override {
        this->_ViewRefs->NextButton->onClick.AddListener([this] { NextButtonClicked(); });
    }
    void InitializeTexts() override {}
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
};
