/*
 * Shows a stored balance as text, either at once or through a tween that counts to it. Both ways
 * end in SetValue, which records the number in _value as well as formatting it, so the next count
 * starts from what is on show. UpdateView and AnimateToCurrencyValue kill the running count before
 * they begin, which keeps two counts from writing to the label in turn.
 */
#include "screens/Currency/CurrencyView.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "data/CurrencyManager.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellViewConfig.h"

using Keel::Configurations::Configs;
using engine::Tween;

namespace {
float CountTime() {
    return Configs::CrushwellViewConfigs->CurrencyViewCountAnimationTime;
}
}  // namespace

std::string CurrencyView::FormatAmount(double value) {
    // Spelled out here because %G would write NAN and INF.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Whole amounts below 1e15 fit the buffer with room to spare and print in full, 1500000 as
    // "1500000". The rest take up to 15 significant digits: 2.5 stays "2.5" and 2e15 becomes
    // "2E+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char whole[32];
        // Negative zero equals zero, so this test turns it into a plain 0 where %.0f would print
        // "-0".
        std::snprintf(whole, sizeof whole, "%.0f", value == 0 ? 0.0 : value);
        return whole;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

double CurrencyView::GetCurrencyAmount() const { return Keel::Currency::CurrencyManager::GetCurrency(_currencyType); }

void CurrencyView::SetValue(double value) {
    _value = value;
    SetText(FormatAmount(value));
}

void CurrencyView::SetText(const std::string& value) {
    _text->SetText(value);
}

// The stored balance at once; a count still running towards an older balance (bricks landing from play while a
// purchase is paid) would otherwise overwrite it.
void CurrencyView::UpdateView() {
    _countTween->Kill();
    SetValue(GetCurrencyAmount());
}

void CurrencyView::AnimateToCurrencyValue() {
    const double from = _value;
    const double to = GetCurrencyAmount();
    _countTween->Kill();
    // The count keeps its own running value: the display shows it cut to whole numbers.
    auto counted = std::make_shared<double>(from);
    *_countTween = Tween::To([counted] { return *counted; },
                             [this, counted](double v) {
                                 *counted = v;
                                 // For a balance of 15.5 the last steps show 15, and OnComplete
                                 // then sets the exact 15.5.
                                 SetValue(std::trunc(v));
                                 Boop();
                             },
                             to, CountTime())
                       .SetTarget(*this)
                       .OnComplete([this, to] { SetValue(to); });
}

void CurrencyView::Boop() {
    // Every counting step starts the pulse afresh, and a pulse cut short can leave the container
    // at up to 1.1, so the scale goes back to one first.
    _container->SetLocalScale(engine::Vector3::one());
    _boopSequence->Kill();
    *_boopSequence = Tween::Sequence();
    _boopSequence->Append(Tween::DoScale(*_container, 1.1f, 0.1f)).Append(Tween::DoScale(*_container, 1.0f, 0.1f));
}

REFLECT_COMPONENT(CurrencyView, "CurrencyView") {
    type.Field("_container", &CurrencyView::_container).Required()
        .Field("_text", &CurrencyView::_text).Required()
        .Field("_currencyType", &CurrencyView::_currencyType);
}
REFLECT_COMPONENT(CashView, "CashView") { type.Base<CurrencyView>(); }
