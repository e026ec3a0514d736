#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

// The four kinds of advert the on-device network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
std::string ToString(AdFormat format);
// The id of the unit the network publishes for testing each format: it always fills.
std::string TestUnitId(AdFormat format);

// Why a load or a show did not happen.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// What an impression earned, as the network reports it: millionths of the currency.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode = "USD";
};

// What a rewarded advert grants once watched to its end.
struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

// The standard banner size and where it sits; the house network draws its banner as a strip across the top.
enum class AdPosition { Top, Bottom };

// A request for an advert. The house network needs nothing from it; it exists so that every load reads as it
// would against any network.
struct AdRequest {};

// Error codes of the house network.
namespace AdErrorCode {
constexpr int kNoFill = 3;
constexpr int kUnknownUnit = 1;
constexpr int kWrongFormat = 2;
constexpr int kNotInitialized = 4;
constexpr int kNoConnection = 5;
constexpr int kAlreadyShown = 10;
constexpr int kExpired = 11;
constexpr int kAnotherAdShowing = 12;
constexpr int kDestroyed = 13;
}  // namespace AdErrorCode

}  // namespace engine::sdk
