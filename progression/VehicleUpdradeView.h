#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "progression/VehicleUpgradeCard.h"

namespace engine {
class RectTransform;
}

// The main menu's panel of three upgrade cards (power, speed, brick multiplier). A brand-new player meets it
// only once the first level is passed: on the first run of the app it stays hidden at level counter 0, and from
// the next run on it always shows.
class VehicleUpdradeView : public engine::Behaviour {
public:
    static constexpr float kOffScreen = 1500;  // where the cards slide in from

    engine::Ref<engine::RectTransform> _powerCard;
    engine::Ref<engine::RectTransform> _speedCard;
    engine::Ref<engine::RectTransform> _brickCard;

    void Initialize();
    void Show();
    // The menu's currency refresh and no-advert notice, handed to every card.
    void SetMenuHooks(const VehicleUpgradeCard::MenuHooks& hooks);
    bool CanShowView() const { return _canShowView; }
    // The power, speed and brick cards (none where a card has no card component).
    std::array<VehicleUpgradeCard*, 3> Cards() const;

protected:
    void OnDestroy() override;

private:
    void SlideIn();
    void SlideInCard(engine::RectTransform& card, engine::Vector3 start, engine::Vector3 final,
                     engine::SequenceHandle& sequence);
    void SetState(bool state);

    engine::Vector3 _powerCardOriginalPosition;
    engine::Vector3 _speedCardOriginalPosition;
    engine::Vector3 _brickCardOriginalPosition;
    engine::NotCopied<engine::SequenceHandle> _powerCardSlideSeq;
    engine::NotCopied<engine::SequenceHandle> _speedCardSlideSeq;
    engine::NotCopied<engine::SequenceHandle> _brickCardSlideSeq;
    bool _canShowView = false;
    bool _initialized = false;
};
