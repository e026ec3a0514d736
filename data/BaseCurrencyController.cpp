#include "data/BaseCurrencyController.h"

#include <algorithm>
#include <cmath>

#include "data/DatabaseManager.h"
#include "data/SaveLimits.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/GameConfig.h"

namespace Keel::Currency {

using Keel::Configurations::Configs;
using Keel::Database::DatabaseManager;
using Keel::Database::SaveLimits;

namespace {
double Bounded(double amount) { return std::clamp(amount, 0.0, SaveLimits::kMaxBalance); }
}  // namespace

void BaseCurrencyController::LoadState(double initialAmount) {
    const double initial = std::isfinite(initialAmount) ? Bounded(initialAmount) : 0.0;
    _totalAmount.Load(DatabaseManager::GetDouble(ToString(CurrencyType), initial, 0.0, SaveLimits::kMaxBalance));
}

bool BaseCurrencyController::SaveState(double total) {
    const bool stored = DatabaseManager::SetDouble(ToString(CurrencyType), total);
    _totalAmount.Written(total, stored);
    return stored;
}

// An amount that is no number (bad content) would spoil the total for good: it is refused. A negative amount
// (a total set to a given value) takes the total down, to zero at the lowest.
bool BaseCurrencyController::Add(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Error(engine::Str("cannot add ", value, " to the ", ToString(CurrencyType), " total"));
        return false;
    }
    return SaveState(Bounded(TotalAmount() + value));
}

// Callers check the balance first; one that does not (a variation bought without a look at the balance) takes
// what there is, and the total stops at zero rather than going below.
bool BaseCurrencyController::Deduct(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Error(engine::Str("cannot deduct ", value, " from the ", ToString(CurrencyType), " total"));
        return false;
    }
    if (value > TotalAmount()) {
        engine::Log::Warning(engine::Str("deducting ", value, " from a ", ToString(CurrencyType), " total of ",
                                         TotalAmount(), ": the total stops at 0"));
    }
    return SaveState(Bounded(TotalAmount() - value));
}

void CashController::Initialize() {
    CurrencyType = Currency::Cash;
    LoadState(Configs::GameConfigs->InitialCash);
}

void BrickController::Initialize() {
    CurrencyType = Currency::Brick;
    LoadState(Configs::CrushwellGameConfigs->BricksInitialAmount);
}

}  // namespace Keel::Currency

REFLECT_COMPONENT(Keel::Currency::CashController, "CashController") {}
REFLECT_COMPONENT(Keel::Currency::BrickController, "BrickController") {}
