#include "engine/prefs/SaveWriteFailures.h"

namespace engine {
namespace {

struct Record {
    int count = 0;
    std::string first;
};

Record& Failures() {
    static Record failures;
    return failures;
}

}  // namespace

void SaveWriteFailures::Record(std::string_view message) {
    auto& failures = Failures();
    if (failures.count++ == 0) failures.first = std::string(message);
}

int SaveWriteFailures::count() { return Failures().count; }

const std::string& SaveWriteFailures::first() { return Failures().first; }

void SaveWriteFailures::Reset() { Failures() = {}; }

}  // namespace engine
