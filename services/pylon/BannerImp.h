#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/pylon/AdFormatImp.h"

namespace engine::sdk {
class BannerView;
}

namespace PylonSdk {

// The banner across the top of the screen. A fresh banner loads hidden and is seen from the next show.
class BannerImp : public AdFormatImp {
public:
    std::shared_ptr<engine::sdk::BannerView> _bannerView;
    std::vector<std::string> bannerId;

    engine::sdk::AdFormat format() const override { return engine::sdk::AdFormat::Banner; }
    const std::vector<std::string>& Ids() const override { return bannerId; }
    void Request() override { RequestBannerAd(); }

    void RequestBannerAd();
    void ShowAd();
    void HideAd();
    // On screen now.
    bool visible() const;

protected:
    void OnDestroy() override;

private:
    void RegisterEvents(engine::sdk::BannerView& view);
    void DestroyView();
    void NotAvailable();
};

}  // namespace PylonSdk
