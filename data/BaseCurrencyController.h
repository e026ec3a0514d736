#pragma once
#include "engine/core/Component.h"
#include "frame/Shared/Currency.h"

namespace Keel::Currency {

// Holds one currency's running total and keeps it in the save after every change.
class BaseCurrencyController : public engine::Behaviour {
public:
    double TotalAmount() const { return _totalAmount; }
    Currency CurrencyType = Currency::Cash;

    virtual void Initialize() = 0;
    void LoadState(double initialAmount);
    void SaveState() const;
    void Add(double value);
    void Deduct(double value);

private:
    double _totalAmount = 0;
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
