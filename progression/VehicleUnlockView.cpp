/*
 * Shows the vehicle offer and turns its two buttons into calls on the model's callbacks. Show
 * copies the model, fills the screen and starts the name board; Hide releases the backdrop and
 * cuts the notice link. NoAdvertNotice is shared with the maker of the model, so that side can
 * replay the notice while the screen is up. A tap on accept is passed on only when an advert is
 * available.
 */
#include "progression/VehicleUnlockView.h"

#include "engine/core/Reflection.h"
#include "engine/render/BlurBackdrop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/TextConstants.h"
#include "progression/RewardButtonView.h"
#include "progression/RewardedAdvert.h"

using engine::Ease;
using engine::RectTransform;
using engine::Tween;
using Keel::Configurations::TextConstants;

void VehicleUnlockView::Initialize() {
    Keel::UIView::BaseUIViewController<VehicleUnlockViewRefs>::Initialize();
    // This view is the button's handler, so accept taps come back through RewardButtonClicked.
    _ViewRefs->AcceptButtonView->Initialize(this);
}

void VehicleUnlockView::InitializeButtons() {
    _ViewRefs->RejectButton->onClick.AddListener([this] { RejectButtonClicked(); });
}

void VehicleUnlockView::InitializeTexts() {
    _ViewRefs->AcceptButtonText->SetText(TextConstants::VehicleUnlockAcceptButton);
    _ViewRefs->RejectButtonText->SetText(TextConstants::VehicleUnlockRejectButton);
}

void VehicleUnlockView::Show(const std::any& model) {
    Keel::UIView::BaseUIViewController<VehicleUnlockViewRefs>::Show(model);
    // The pointer form of any_cast gives null for empty or different content instead of throwing.
    // The screen then works with a default model, whose unset callbacks make the answers do
    // nothing.
    const auto* data = std::any_cast<VehicleUnlockViewModel>(&model);
    _data = data ? *data : VehicleUnlockViewModel{};
    // The function can outlive this view, as the model's maker may keep it, so it holds a Ref and
    // tests it before the call.
    if (_data.NoAdvertNotice) {
        *_data.NoAdvertNotice = [self = engine::Ref<VehicleUnlockView>(this)] {
            if (self) self->ReplayNoAdvertNotice();
        };
    }
    VehicleUnlockViewRefs& refs = *_ViewRefs;
    refs.Blur->Capture();
    if (refs.NoAdTxt) refs.NoAdTxt->SetActive(false);
    refs.NameText->SetText(_data.Name);
    refs.VehicleImage->SetSprite(_data.VehicleSprite);
    AnimateNameBoard();
    refs.AcceptButtonView->Show();
}

void VehicleUnlockView::Hide() {
    Keel::UIView::BaseUIViewController<VehicleUnlockViewRefs>::Hide();
    // Empties the shared function itself, so the other holders also see that there is no notice to
    // play.
    if (_data.NoAdvertNotice) *_data.NoAdvertNotice = nullptr;
    _ViewRefs->Blur->Release();
}

// The board drops in, then swings about the view axis, back and forth for as long as the screen shows.
void VehicleUnlockView::AnimateNameBoard() {
    RectTransform& board = *_ViewRefs->NameContainer;
    engine::Vector2 start = board.anchoredPosition();
    // Only y changes: the board falls from 800 to 0 in 0.35 seconds and keeps its x.
    start.y = kNameDropHeight;
    board.SetAnchoredPosition(start);
    _nameDrop->Kill();
    *_nameDrop = Tween::ToAxis(board, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1, 0.0f,
                               0.35f)
                     .SetEase(Ease::OutQuad);
    // The swing loops without end, so an earlier one must be killed before its handle is replaced,
    // or two would turn the board.
    _nameSeq->Kill();
    *_nameSeq = Tween::Sequence();
    _nameSeq->Append(Tween::DoLocalRotate(board.transform(), {0, 0, kNameSwingDegrees}, 1).SetEase(Ease::InOutSine))
        .Append(Tween::DoLocalRotate(board.transform(), {0, 0, -kNameSwingDegrees}, 1).SetEase(Ease::InOutSine))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(board);
}

void VehicleUnlockView::RewardButtonClicked() {
    if (!RewardedAdvert::IsAvailable()) {
        ReplayNoAdvertNotice();
        return;
    }
    if (_data.AcceptCallback) _data.AcceptCallback();
}

void VehicleUnlockView::RejectButtonClicked() {
    if (_data.RejectCallback) _data.RejectCallback();
}

void VehicleUnlockView::ReplayNoAdvertNotice() {
    if (!_ViewRefs->NoAdTxt) return;
    // Switched off first, so that the activation takes effect even when the notice is already
    // showing.
    _ViewRefs->NoAdTxt->SetActive(false);
    _ViewRefs->NoAdTxt->SetActive(true);
}

REFLECT_COMPONENT(VehicleUnlockViewRefs, "VehicleUnlockViewRefs") {
    using R = VehicleUnlockViewRefs;
    type.Field("NameText", &R::NameText).Required()
        .Field("VehicleImage", &R::VehicleImage).Required()
        .Field("RejectButton", &R::RejectButton).Required()
        .Field("AcceptButtonText", &R::AcceptButtonText).Required()
        .Field("RejectButtonText", &R::RejectButtonText).Required()
        .Field("AcceptButtonView", &R::AcceptButtonView).Required()
        .Field("NameContainer", &R::NameContainer).Required()
        .Field("Blur", &R::Blur).Required()
        .Field("NoAdTxt", &R::NoAdTxt).Required();
}
REFLECT_COMPONENT(VehicleUnlockView, "VehicleUnlockView") {
    type.Field("_ViewRefs", &VehicleUnlockView::_ViewRefs).Required();
}
