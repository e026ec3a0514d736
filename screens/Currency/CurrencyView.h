#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "frame/Shared/Currency.h"

namespace engine {
class Label;
}

// A currency's balance on screen: a number that counts up to the stored balance and pulses while it counts.
// It shows whatever was last set; screens refresh it when they appear and after earnings.
class CurrencyView : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _container;  // what pulses
    engine::Ref<engine::Label> _text;
    Keel::Currency::Currency _currencyType = Keel::Currency::Currency::Cash;

    double GetCurrencyAmount() const;
    void SetValue(double value);
    void SetText(const std::string& value);
    // Shows the stored balance at once.
    void UpdateView();
    // Counts from the amount on show to the stored balance, pulsing on every step.
    void AnimateToCurrencyValue();
    void Boop();

    double shownValue() const { return _value; }

    // A double as plain decimal text: whole amounts without decimals.
    static std::string FormatAmount(double value);

protected:
    double _value = 0;
    engine::NotCopied<engine::TweenHandle> _countTween;
    engine::NotCopied<engine::SequenceHandle> _boopSequence;
};

class CashView : public CurrencyView {};
