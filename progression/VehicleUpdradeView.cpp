/*
 * Shows the panel of upgrade cards and slides them in from off-screen. Initialize must come first:
 * it records the cards' resting places, reads the stored show flag and hides the panel. Show then
 * activates the panel and starts one delayed slide per card, unless the level is below 1 and the
 * flag was unset. OnDestroy stores the flag for a later Initialize to read.
 */
#include "progression/VehicleUpdradeView.h"

#include <string>

#include "data/VehicleUpgradesDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellViewConfig.h"
#include "frame/Configurations/ViewConfig.h"
#include "frame/Events/EventManager.h"

using engine::RectTransform;
using engine::Tween;
using engine::Vector3;
using Keel::Configurations::Configs;
using Keel::Events::EventManager;

void VehicleUpdradeView::Initialize() {
    // Taken before any slide moves the cards, as these places are the targets of every later
    // slide.
    _powerCardOriginalPosition = _powerCard->anchoredPosition3D();
    _speedCardOriginalPosition = _speedCard->anchoredPosition3D();
    _brickCardOriginalPosition = _brickCard->anchoredPosition3D();
    _canShowView = VehicleUpgradesDatabase::CanShowUpgradeView();
    // In the order of Cards, because the loop pairs names and cards by index.
    const char* names[] = {"_powerCard", "_speedCard", "_brickCard"};
    const std::array<VehicleUpgradeCard*, 3> cards = Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]) continue;
        engine::Log::Error(std::string("VehicleUpdradeView: ") + names[i] + " has no VehicleUpgradeCard; it sells nothing");
    }
    _initialized = true;
    SetState(false);
}

std::array<VehicleUpgradeCard*, 3> VehicleUpdradeView::Cards() const {
    // An unset reference gives null, so callers test each entry.
    auto card = [](const engine::Ref<RectTransform>& rect) {
        return rect ? rect->GetComponent<VehicleUpgradeCard>() : nullptr;
    };
    return {card(_powerCard), card(_speedCard), card(_brickCard)};
}

void VehicleUpdradeView::SetMenuHooks(const VehicleUpgradeCard::MenuHooks& hooks) {
    for (VehicleUpgradeCard* card : Cards()) {
        if (card) card->SetMenuHooks(hooks);
    }
}

void VehicleUpdradeView::Show() {
    // At level 0 the panel stays hidden if Initialize found the flag unset; level 1 shows it
    // either way.
    if (EventManager::DoFireGetCurrentLevelEvent() < 1 && !_canShowView) return;
    SetState(true);
    SlideIn();
}

// From the next run on the panel always shows, whether or not the first level was passed in this one.
void VehicleUpdradeView::OnDestroy() {
    // A view that was never initialized has not read the flag, so it must not write it.
    if (_initialized && !_canShowView) VehicleUpgradesDatabase::SetCanShowUpgradeView(true);
}

void VehicleUpdradeView::SlideIn() {
    // Each card changes one axis only: power starts at negative x, speed at negative y, brick at
    // positive x.
    Vector3 powerStart = _powerCard->anchoredPosition3D();
    powerStart.x = -kOffScreen;
    Vector3 speedStart = _speedCard->anchoredPosition3D();
    speedStart.y = -kOffScreen;
    Vector3 brickStart = _brickCard->anchoredPosition3D();
    brickStart.x = kOffScreen;
    SlideInCard(*_powerCard, powerStart, _powerCardOriginalPosition, *_powerCardSlideSeq);
    SlideInCard(*_speedCard, speedStart, _speedCardOriginalPosition, *_speedCardSlideSeq);
    SlideInCard(*_brickCard, brickStart, _brickCardOriginalPosition, *_brickCardSlideSeq);
}

void VehicleUpdradeView::SlideInCard(RectTransform& card, Vector3 start, Vector3 final,
                                     engine::SequenceHandle& sequence) {
    // Moved at once, so the card waits off-screen during the delay instead of resting in place and
    // then jumping.
    card.SetAnchoredPosition3D(start);
    // Ends a slide still running from an earlier Show, which would pull on the same position.
    sequence.Kill();
    sequence = Tween::Sequence();
    sequence.AppendInterval(Configs::ViewConfigs->MainMenuSlideInDelay)
        .Append(Tween::ToProperty(card, &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D,
                                  final, Configs::CrushwellViewConfigs->UpgradeCardSlideInTime)
                    .SetEase(Configs::CrushwellViewConfigs->UpgradeCardSlideInEase))
        .SetTarget(card);
}

void VehicleUpdradeView::SetState(bool state) { gameObject().SetActive(state); }

REFLECT_COMPONENT(VehicleUpdradeView, "VehicleUpdradeView") {
    type.Field("_powerCard", &VehicleUpdradeView::_powerCard).Required()
        .Field("_speedCard", &VehicleUpdradeView::_speedCard).Required()
        .Field("_brickCard", &VehicleUpdradeView::_brickCard).Required();
}
