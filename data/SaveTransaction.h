#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Keel::Database {

// A change of the game that spans several stored keys (a purchase, a completion with its bricks, a level change),
// kept as one. While a transaction is open the writes made through DatabaseManager are held back, and reads
// through it see them; the outermost transaction's Commit hands them to the store in one batch, which keeps all
// or none. A transaction that ends without Commit (an early return, an exception) keeps none, and so does an
// outer one that a nested transaction left uncommitted.
//
// What the game keeps in memory besides the save (a cached total, a bought flag, an announcement of the change)
// follows the outcome through AfterCommit and WhenDone, so that a failed write leaves memory and save alike.
// Main thread only.
class SaveTransaction {
public:
    SaveTransaction();
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // True when the changes are kept. A nested transaction only joins the outer one, so its true is the outer
    // one's to confirm; what hangs on the outcome belongs in AfterCommit.
    bool Commit();

    static bool IsOpen();
    // Runs the action once the open transaction has committed (dropped when it fails), or at once when none is
    // open.
    static void AfterCommit(std::function<void()> action);
    // Runs the action when the open transaction ends, telling whether it committed; at once (true) when none is
    // open.
    static void WhenDone(std::function<void(bool committed)> action);

    // For DatabaseManager: holds a write back while a transaction is open (no value deletes the key). False when
    // none is open, and the write must go to the store itself.
    static bool Hold(std::string_view key, std::optional<std::string> value);
    // A write held back for the key: the outer optional is empty when there is none, the inner one when the held
    // write deletes the key.
    static std::optional<std::optional<std::string>> Held(std::string_view key);

private:
    bool committed_ = false;
};

}  // namespace Keel::Database
