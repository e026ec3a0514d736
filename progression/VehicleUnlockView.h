#pragma once
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "frame/UIView/BaseUIViewController.h"
#include "frame/UIView/BaseUIViewRefs.h"
#include "progression/IRewardButtonHandler.h"
#include "progression/VehicleUnlockViewModel.h"

namespace engine {
class BlurBackdrop;
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine
class RewardButtonView;

class VehicleUnlockViewRefs : public Keel::UIView::BaseUIViewRefs {
public:
    engine::Ref<engine::Label> NameText;
    engine::Ref<engine::Image> VehicleImage;
    engine::Ref<engine::Button> RejectButton;
    engine::Ref<engine::Label> AcceptButtonText;
    engine::Ref<engine::Label> RejectButtonText;
    engine::Ref<::RewardButtonView> AcceptButtonView;
    engine::Ref<engine::RectTransform> NameContainer;
    engine::Ref<engine::BlurBackdrop> Blur;
    // The short notice that no advert is available, replayed when "Unlock" finds none.
    engine::Ref<engine::GameObject> NoAdTxt;
};

// The vehicle offer: the vehicle's picture under a swinging name board, "Unlock" for a rewarded advert and
// "No Thanks". Without an advert "Unlock" shows the no-advert notice and the screen stays.
class VehicleUnlockView : public Keel::UIView::BaseUIViewController<VehicleUnlockViewRefs>, public IRewardButtonHandler {
public:
    static constexpr float kNameDropHeight = 800;  // where the name board drops in from
    static constexpr float kNameSwingDegrees = 10;

    void Show(const std::any& model) override;
    void Hide() override;
    void RewardButtonClicked() override;
    void RejectButtonClicked();

protected:
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    void InitializeTexts() override;
    void InitializeButtons() override;
    void Initialize() override;

private:
    void AnimateNameBoard();
    void ReplayNoAdvertNotice();

    VehicleUnlockViewModel _data;
    engine::NotCopied<engine::SequenceHandle> _nameSeq;
    engine::NotCopied<engine::TweenHandle> _nameDrop;
};
