#pragma once
#include <optional>
#include <utility>

#include "data/SaveTransaction.h"

namespace Keel::Database {

// The in-memory copy of a stored value (a cached total or counter) that follows the save: a value written inside
// an open transaction is what the copy reads until the transaction ends, and it stays only when the transaction
// commits; a write that failed leaves the copy as it was. The owner must outlive any transaction it writes in
// (transactions are scoped to one call).
template <class T>
class SavedValue {
public:
    SavedValue() = default;
    explicit SavedValue(T value) : _kept(std::move(value)) {}

    const T& Get() const { return _pending ? *_pending : _kept; }
    // What was read from the save.
    void Load(T value) {
        _kept = std::move(value);
        _pending.reset();
    }
    // After the value was written to the save: `stored` is what the write returned.
    void Written(T value, bool stored) {
        if (!stored) return;
        if (!SaveTransaction::IsOpen()) {
            _kept = std::move(value);
            return;
        }
        if (!_pending) {
            SaveTransaction::WhenDone([this](bool committed) {
                if (committed && _pending) _kept = std::move(*_pending);
                _pending.reset();
            });
        }
        _pending = std::move(value);
    }

private:
    T _kept{};
    std::optional<T> _pending;
};

}  // namespace Keel::Database
