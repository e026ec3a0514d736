#include "services/pylon/AnalyticsImp.h"

#include "engine/core/Log.h"

namespace PylonSdk {

void AnalyticsImp::LogEvent(const std::string& name) { engine::Log::Info("## " + name); }

}  // namespace PylonSdk
