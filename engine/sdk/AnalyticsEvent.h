#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// A named int parameter of an event, in the order the game gave them.
using EventParameter = std::pair<std::string, std::int64_t>;

// One analytics event as it waits in the queue and travels to the event store.
struct AnalyticsEvent {
    std::int64_t seq = 0;      // per install, rising by one per event (the queue assigns it)
    std::string id;            // unique across installs: the store keeps one row per id
    std::string name;
    std::vector<EventParameter> parameters;
    std::int64_t timeMs = 0;   // wall clock, milliseconds since 1970 UTC
};

}  // namespace engine::sdk
