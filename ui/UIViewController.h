#pragma once
#include <map>
#include <vector>

#include "frame/UIView/BaseUIViewController.h"
#include "frame/UIView/UIViewDataModel.h"
#include "frame/UIView/Views.h"

namespace Keel::UIView {

// Makes screens from their templates on demand, keeps the open ones on a stack (the top is drawn above the rest)
// and answers the hub's show and hide events.
class UIViewController : public BaseUIViewController<UIViewRefs> {
public:
    void ShowView(const UIViewDataModel& dataModel);
    void HideView();
    void HideAllViews();
    int GetOpenViewsCount() { return static_cast<int>(_activeViews.size()); }
    // The screen made for this id, if it was ever shown.
    BaseUIViewController<>* BoundView(Views viewId) const;

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void InitializeTexts() override {}
    void InitializeButtons() override {}

private:
    void BindView(Views viewId);
    std::map<Views, engine::Ref<BaseUIViewController<>>> _bindedUIViews;
    std::vector<engine::Ref<BaseUIViewController<>>> _activeViews;
};

}  // namespace Keel::UIView
