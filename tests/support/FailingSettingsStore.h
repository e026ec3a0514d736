#pragma once
#include <memory>

#include "engine/prefs/SettingsStore.h"

namespace testsupport {

// A settings store in front of another that refuses one chosen write, as a full disk or a lost file would: the
// n-th write (a Set, Remove, Clear or batch) counted from when it is armed fails, is logged like a store's own
// failure and changes nothing. Reads and every other write go through.
class FailingSettingsStore : public engine::SettingsStore {
public:
    explicit FailingSettingsStore(std::unique_ptr<engine::SettingsStore> inner) : inner_(std::move(inner)) {}

    // Counts writes from now; the `failAt`-th fails (0: none does).
    void Arm(int failAt) {
        writes_ = 0;
        failAt_ = failAt;
        history_.clear();
    }
    int writes() const { return writes_; }
    bool failed() const { return failed_; }
    // The entries after each write since Arm (a refused write leaves them as they were).
    const std::vector<std::vector<engine::SettingsEntry>>& history() const { return history_; }

    // Puts the store in front of the one installed now, and hands it back (owned by Prefs).
    static FailingSettingsStore& InstallInFront();

    std::optional<std::string> Get(std::string_view key) const override { return inner_->Get(key); }
    bool Has(std::string_view key) const override { return inner_->Has(key); }
    bool Set(std::string_view key, std::string_view value) override {
        return Recorded(Pass() && inner_->Set(key, value));
    }
    bool Remove(std::string_view key) override { return Recorded(Pass() && inner_->Remove(key)); }
    bool Clear() override { return Recorded(Pass() && inner_->Clear()); }
    bool Apply(const std::vector<engine::SettingsChange>& changes) override {
        return Recorded(Pass() && inner_->Apply(changes));
    }
    bool Flush() override { return inner_->Flush(); }
    std::vector<engine::SettingsEntry> Entries() const override { return inner_->Entries(); }

private:
    bool Pass();
    bool Recorded(bool written) {
        history_.push_back(inner_->Entries());
        return written;
    }

    std::unique_ptr<engine::SettingsStore> inner_;
    int writes_ = 0;
    int failAt_ = 0;
    bool failed_ = false;
    std::vector<std::vector<engine::SettingsEntry>> history_;
};

}  // namespace testsupport
