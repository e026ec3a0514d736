/*
 * Turns level and custom events into two things, a readable log line and the event handed to the
 * analytics service, both through Send. BeaconMngr's ready flag changes only the wording of the
 * log line; the event goes to the service in either case.
 */
#include "services/pylon/AnalyticsImp.h"

#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "services/pylon/BeaconMngr.h"

using engine::sdk::AnalyticsSdk;

namespace PylonSdk {

void AnalyticsImp::MLogs(const std::string& log) { engine::Log::Info("## " + log); }

void AnalyticsImp::LogEvent(const std::string& eventName) { Send(eventName, eventName, {}); }

// The log line joins the three parts, so "coins" with "amount" and 3 reads "coins : amount : 3",
// while the service gets the bare name and the pair.
void AnalyticsImp::LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) {
    Send(eventName + " : " + paramName + " : " + std::to_string(paramValue), eventName, {{paramName, paramValue}});
}

void AnalyticsImp::LogLevelStartedEvent(int level) {
    Send("EventLevelStart : ParameterLevel : " + std::to_string(level), AnalyticsSdk::kEventLevelStart,
         {{AnalyticsSdk::kParameterLevel, level}});
}

// Completion goes out as the level-up event with success 1, failure below as the level-end event
// with success 0, so the two differ in both name and flag.
void AnalyticsImp::LogLevelCompleteEvent(int level) {
    Send("EventLevelUp : ParameterLevel : " + std::to_string(level), AnalyticsSdk::kEventLevelUp,
         {{"success", 1}, {AnalyticsSdk::kParameterLevel, level}});
}

void AnalyticsImp::LogLevelFailedEvent(int level) {
    Send("EventLevelEnd : ParameterLevel : " + std::to_string(level), AnalyticsSdk::kEventLevelEnd,
         {{"success", 0}, {AnalyticsSdk::kParameterLevel, level}});
}

// The studio wants every event, so one raised before the service is ready is queued like any other; the
// service uploads the queue once it can.
void AnalyticsImp::Send(const std::string& logLine, const std::string& eventName, Parameters parameters) {
    if (BeaconMngr::isInitialized) MLogs(logLine);
    else MLogs("Analytics SDK not initialized, event queued: " + logLine);
    AnalyticsSdk::Instance().LogEvent(eventName, std::move(parameters));
}

}  // namespace PylonSdk
