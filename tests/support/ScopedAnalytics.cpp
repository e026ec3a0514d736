/*
 * Opens the shared services on a temporary directory for the lifetime of one object and reads the
 * analytics queue back as events or as text.
 */
#include "support/ScopedAnalytics.h"

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Services.h"

namespace testsupport {

ScopedAnalytics::ScopedAnalytics(bool offline, engine::sdk::ServiceSettings settings) {
    engine::sdk::Services::Open(dir_.path(), settings, offline);
}

// The body runs before dir_ is destroyed, so the services are closed while their directory still
// exists.
ScopedAnalytics::~ScopedAnalytics() { engine::sdk::Services::Close(); }

std::vector<engine::sdk::AnalyticsEvent> ScopedAnalytics::Events() const {
    // Asks for at most 100000 events; a longer queue would be cut to its oldest ones.
    return engine::sdk::AnalyticsSdk::Instance().queue().Oldest(100000);
}

std::vector<std::string> ScopedAnalytics::Names() const {
    std::vector<std::string> names;
    for (const auto& event : Events()) names.push_back(Describe(event));
    return names;
}

std::string Describe(const engine::sdk::AnalyticsEvent& event) {
    if (event.parameters.empty()) return event.name;
    std::string text = event.name + "(";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        if (i > 0) text += ",";
        text += event.parameters[i].first + "=" + std::to_string(event.parameters[i].second);
    }
    return text + ")";
}

}  // namespace testsupport
