#pragma once
#include "frame/Shared/Currency.h"
#include "data/SavedValue.h"
#include "engine/core/Component.h"
#include "frame/Shared/Currency.h"

namespace Keel::Currency {

// Holds one currency's running total and keeps it in the save after every change. The total stays a finite
// amount from 0 to SaveLimits::kMaxBalance: a stored total outside is read as the nearest (not a number: the
// initial amount), and additions stop at the top. Inside a SaveTransaction the total changes for good only
// when the transaction commits.
class BaseCurrencyController : public engine::Behaviour {
public:
    double TotalAmount() const { return _totalAmount.Get(); }
    Currency CurrencyType = Currency::Cash;

    virtual void Initialize() = 0;
    void LoadState(double initialAmount);
    // False when the save did not take the total (the total is then unchanged).
    bool SaveState(double total);
    bool Add(double value);
    bool Deduct(double value);

private:
    Keel::Database::SavedValue<double> _totalAmount;
};

class CashController : public BaseCurrencyController {
public:
    void Initialize() override;
};

class BrickController : public BaseCurrencyController {
public:
    void Initialize() override;
};

}  // namespace Keel::Currency
