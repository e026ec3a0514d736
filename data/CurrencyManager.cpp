/*
 * Routes each currency operation to the controller that holds that currency's total.
 * InjectCurrency finds or makes the controller, so callers need no set-up and the first use, even
 * a mere read, loads the saved total. Adding and deducting then schedule an announcement through
 * SaveTransaction.
 */
#include "data/CurrencyManager.h"

#include <map>

#include "data/BaseCurrencyController.h"
#include "data/SaveTransaction.h"
#include "engine/core/World.h"
#include "frame/Events/EventManager.h"

namespace Keel::Currency {
namespace {

std::map<Currency, engine::Ref<BaseCurrencyController>>& CurrencyDict() {
    static std::map<Currency, engine::Ref<BaseCurrencyController>> dict;
    return dict;
}

// The controller classes by currency: "CashController" for Cash, "BrickController" for Brick.
BaseCurrencyController& MakeController(Currency currency) {
    engine::World& world = engine::World::Current();
    std::string name = ToString(currency) + "Controller";
    engine::GameObject& holder = world.CreateObject(name);
    world.DontDestroyOnLoad(holder);
    // Brick is the only special case; every other currency value gets a CashController.
    if (currency == Currency::Brick) return holder.AddComponent<BrickController>();
    return holder.AddComponent<CashController>();
}

}  // namespace

BaseCurrencyController& CurrencyManager::InjectCurrency(Currency currency) {
    auto& dict = CurrencyDict();
    auto it = dict.find(currency);
    // A controller lives as long as the run; a new run (a new world) makes its own.
    if (it != dict.end() && it->second) return *it->second;
    BaseCurrencyController& controller = MakeController(currency);
    // Replaces an entry whose controller is gone. Initialize has to run before the controller is
    // handed out: it sets the currency type, which is also the save key, and loads the total.
    dict[currency] = &controller;
    controller.Initialize();
    return controller;
}

double CurrencyManager::GetCurrency(Currency currency) { return InjectCurrency(currency).TotalAmount(); }

void CurrencyManager::AddCurrency(Currency currency, double amountToAdd) {
    InjectCurrency(currency).Add(amountToAdd);
    AnnounceChange(currency);
}

void CurrencyManager::DeductCurrency(Currency currency, double amountToDeduct) {
    InjectCurrency(currency).Deduct(amountToDeduct);
    AnnounceChange(currency);
}

void CurrencyManager::AnnounceChange(Currency currency) {
    // The currency is captured by value because the callback may run long after this call has
    // returned.
    Database::SaveTransaction::AfterCommit([currency] { Events::EventManager::DoFireUpdateCurrencyEvent(currency); });
}

bool CurrencyManager::HasSufficientCurrency(Currency currency, double minAmount) {
    // An exact match is enough: a balance of 50 covers a price of 50.
    return minAmount <= GetCurrency(currency);
}

}  // namespace Keel::Currency
