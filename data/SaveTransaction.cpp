#include "data/SaveTransaction.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Keel::Database {
namespace {

struct OpenChange {
    int depth = 0;
    // A nested transaction ended without committing: the change as a whole is not to be kept.
    bool abandoned = false;
    std::vector<engine::SettingsChange> writes;
    std::map<std::string, std::size_t, std::less<>> writeOfKey;
    std::vector<std::function<void(bool)>> hooks;
};

OpenChange& Open() {
    static OpenChange open;
    return open;
}

// Ends the outermost transaction. The state is taken out first, so that the hooks may write (and open
// transactions) of their own.
bool Finish(bool keep) {
    OpenChange ending = std::move(Open());
    Open() = OpenChange();
    if (keep && ending.abandoned) {
        engine::Log::Error("a change of the save was abandoned part-way through; none of it is kept");
        keep = false;
    }
    const bool committed = keep && engine::Prefs::Current().Apply(ending.writes);
    for (auto& hook : ending.hooks) hook(committed);
    return committed;
}

}  // namespace

SaveTransaction::SaveTransaction() { ++Open().depth; }

SaveTransaction::~SaveTransaction() {
    if (committed_) return;
    OpenChange& open = Open();
    if (--open.depth > 0) {
        open.abandoned = true;
        return;
    }
    Finish(false);
}

bool SaveTransaction::Commit() {
    if (committed_) return false;
    committed_ = true;
    OpenChange& open = Open();
    if (--open.depth > 0) return !open.abandoned;
    return Finish(true);
}

bool SaveTransaction::IsOpen() { return Open().depth > 0; }

void SaveTransaction::AfterCommit(std::function<void()> action) {
    WhenDone([action = std::move(action)](bool committed) {
        if (committed) action();
    });
}

void SaveTransaction::WhenDone(std::function<void(bool committed)> action) {
    if (!IsOpen()) {
        action(true);
        return;
    }
    Open().hooks.push_back(std::move(action));
}

bool SaveTransaction::Hold(std::string_view key, std::optional<std::string> value) {
    OpenChange& open = Open();
    if (open.depth == 0) return false;
    // One write a key: the last one made is the one that counts.
    auto found = open.writeOfKey.find(key);
    if (found != open.writeOfKey.end()) {
        open.writes[found->second].value = std::move(value);
        return true;
    }
    open.writeOfKey.emplace(std::string(key), open.writes.size());
    open.writes.push_back({std::string(key), std::move(value)});
    return true;
}

std::optional<std::optional<std::string>> SaveTransaction::Held(std::string_view key) {
    OpenChange& open = Open();
    auto found = open.writeOfKey.find(key);
    if (found == open.writeOfKey.end()) return std::nullopt;
    return open.writes[found->second].value;
}

}  // namespace Keel::Database
