#pragma once
#include "frame/Shared/UpgradeInfo.h"
#include "screens/Currency/CurrencyView.h"

// The brick balance: it also refreshes after vehicle upgrade purchases and counts up on every brick
// collected, while it is enabled.
class BrickView : public CurrencyView {
public:
    BrickView() { _currencyType = Keel::Currency::Currency::Brick; }

    void UpgradePurchased(const UpgradeInfo& upgradeInfo);
    void OnBrickCollected();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
