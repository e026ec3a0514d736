#pragma once
#include <limits>

namespace Keel::Database {

// The ranges a stored value must keep: what the readers hold a hand-edited save to, what the writers saturate
// at, and what SaveInvariants checks.
struct SaveLimits {
    // Balances are whole amounts, exact in a double and shown in full below this.
    static constexpr double kMaxBalance = 999'999'999'999'999.0;
    // Level counters stop here rather than wrap round.
    static constexpr int kMaxCounter = std::numeric_limits<int>::max();
    // Upgrade levels: a card's level counts from 1, a power-up level from 0. Prices stop growing long before;
    // this keeps a level times a configured multiplier well inside the int range.
    static constexpr int kMaxUpgradeLevel = 10'000;
};

}  // namespace Keel::Database
