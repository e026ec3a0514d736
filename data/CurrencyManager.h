#pragma once
#include "frame/Shared/Currency.h"

namespace Keel::Currency {

class BaseCurrencyController;

// Where the game reads, adds, deducts and checks its currencies. Each currency's controller is made on its
// first use. Deducting does not check the balance: callers check HasSufficientCurrency first. Every change is
// announced (OnUpdateCurrency); inside a SaveTransaction the announcement waits for the commit, and a
// transaction that fails changes nothing and announces nothing.
class CurrencyManager {
public:
    static double GetCurrency(Currency currency);
    static void AddCurrency(Currency currency, double amountToAdd);
    static void DeductCurrency(Currency currency, double amountToDeduct);
    static bool HasSufficientCurrency(Currency currency, double minAmount);

private:
    static BaseCurrencyController& InjectCurrency(Currency currency);
    static void AnnounceChange(Currency currency);
};

}  // namespace Keel::Currency
