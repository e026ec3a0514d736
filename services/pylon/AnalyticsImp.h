#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace PylonSdk {

// Sends the game's analytics events. Every event is queued durably whatever the state of the service: before
// it is ready, or without a network, the line in the log says so and the event waits to be uploaded later.
// Log lines go to the engine log with the prefix "## ".
class AnalyticsImp {
public:
    void LogEvent(const std::string& eventName);
    // Nothing in the game sends an event with a parameter this way yet.
    void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    void LogLevelStartedEvent(int level);
    void LogLevelCompleteEvent(int level);
    void LogLevelFailedEvent(int level);

private:
    using Parameters = std::vector<std::pair<std::string, std::int64_t>>;
    static void MLogs(const std::string& log);
    void Send(const std::string& logLine, const std::string& eventName, Parameters parameters);
};

}  // namespace PylonSdk
