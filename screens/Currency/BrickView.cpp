/*
 * Ties the brick balance to two static game events: a purchase sets the number at once, a
 * collected brick starts the count. OnDisable must remove the same object and method pairs that
 * OnEnable added, or a disabled view would go on being called.
 */
#include "screens/Currency/BrickView.h"

#include "engine/core/Reflection.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/VehicleUpgrade.h"

using Keel::Events::Handler;

void BrickView::OnEnable() {
    VehicleUpgrade::OnUpgradePurchased += Handler(this, &BrickView::UpgradePurchased);
    CrushwellEventManager::OnBrickCollected += Handler(this, &BrickView::OnBrickCollected);
}

void BrickView::OnDisable() {
    VehicleUpgrade::OnUpgradePurchased -= Handler(this, &BrickView::UpgradePurchased);
    CrushwellEventManager::OnBrickCollected -= Handler(this, &BrickView::OnBrickCollected);
}

void BrickView::UpgradePurchased(const UpgradeInfo& upgradeInfo) {
    (void)upgradeInfo;
    // The new balance is read from the store, not worked out from the upgrade's data.
    SetValue(GetCurrencyAmount());
}

void BrickView::OnBrickCollected() { AnimateToCurrencyValue(); }

REFLECT_COMPONENT(BrickView, "BrickView") { type.Base<CurrencyView>(); }
