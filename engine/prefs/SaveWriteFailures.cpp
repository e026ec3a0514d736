/*
 * Counts failed writes in one process-wide tally and keeps the first message until Reset clears
 * both.
 */
#include "engine/prefs/SaveWriteFailures.h"

#include <limits>

namespace engine {
namespace {

struct Tally {
    int count = 0;
    std::string first;
};

Tally& Failures() {
    static Tally failures;
    return failures;
}

}  // namespace

void SaveWriteFailures::Record(std::string_view message) {
    auto& failures = Failures();
    if (failures.count == 0) failures.first = std::string(message);
    // Stops at the largest int: overflow would be undefined, and a count back at 0 would let a
    // later message replace the first.
    if (failures.count < std::numeric_limits<int>::max()) ++failures.count;
}

int SaveWriteFailures::count() { return Failures().count; }

const std::string& SaveWriteFailures::first() { return Failures().first; }

void SaveWriteFailures::Reset() { Failures() = {}; }

}  // namespace engine
