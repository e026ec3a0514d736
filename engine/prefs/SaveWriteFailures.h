#pragma once
#include <string>
#include <string_view>

namespace engine {

// The save writes of this run that failed (a full disk, a directory gone read-only, a lock never released),
// whichever store they came from. A failed write loses the progress it carried while the game plays on, so the
// app tells the player with a notice and ends the run with an error code instead of success. Main thread only.
class SaveWriteFailures {
public:
    // Called by a store for each write that did not commit; `message` says what and why.
    static void Record(std::string_view message);
    static int count();
    // The message of the first failure of the run, or "" when there was none.
    static const std::string& first();
    static void Reset();
};

}  // namespace engine
