#pragma once
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsEvent.h"
#include "engine/sdk/ServiceSettings.h"
#include "support/TempDir.h"

namespace testsupport {

// The analytics and remote configuration services opened on a temporary data dir for one test, offline unless
// asked otherwise, and closed at the end.
class ScopedAnalytics {
public:
    explicit ScopedAnalytics(bool offline = true, engine::sdk::ServiceSettings settings = {});
    ~ScopedAnalytics();
    ScopedAnalytics(const ScopedAnalytics&) = delete;
    ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

    const TempDir& dir() const { return dir_; }
    // The queued events, oldest first.
    std::vector<engine::sdk::AnalyticsEvent> Events() const;
    // The same, each written as name(param=value,...), or just the name without parameters.
    std::vector<std::string> Names() const;

private:
    TempDir dir_;
};

// An event written as name(param=value,...), or just the name without parameters.
std::string Describe(const engine::sdk::AnalyticsEvent& event);

}  // namespace testsupport
