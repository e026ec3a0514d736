/*
 * Logs a warning for an unset reference once per owner and field, keeping the reported pairs in
 * one process-wide set.
 */
#include "frame/Wiring/OptionalReference.h"

#include <set>

#include "engine/core/Log.h"

namespace {
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

void OptionalReference::Warn(const std::string& owner, std::string_view field, std::string_view consequence) {
    const std::string key = owner + "." + std::string(field);
    // insert yields false for a key already held, so repeats stay silent.
    if (!Warned().insert(key).second) return;
    engine::Log::Warning(key + " is not set: " + std::string(consequence));
}

void OptionalReference::ResetWarnings() { Warned().clear(); }
