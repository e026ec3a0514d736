#include "data/BaseCurrencyController.h"

#include "data/DatabaseManager.h"
#include "engine/core/Reflection.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/CrushwellGameConfig.h"
#include "frame/Configurations/GameConfig.h"

namespace Keel::Currency {

using Keel::Configurations::Configs;
using Keel::Database::DatabaseManager;

void BaseCurrencyController::LoadState(double initialAmount) {
    _totalAmount = DatabaseManager::GetDouble(ToString(CurrencyType), initialAmount);
}

void BaseCurrencyController::SaveState() const { DatabaseManager::SetDouble(ToString(CurrencyType), _totalAmount); }

void BaseCurrencyController::Add(double value) {
    _totalAmount += value;
    SaveState();
}

void BaseCurrencyController::Deduct(double value) {
    _totalAmount -= value;
    SaveState();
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
