#pragma once
#include <string>

namespace PylonSdk {

// Sends single analytics events. For now an event is the analytics line of the engine log ("## " + name).
class AnalyticsImp {
public:
    void LogEvent(const std::string& name);
};

}  // namespace PylonSdk
