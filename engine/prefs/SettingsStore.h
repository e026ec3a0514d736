#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key of the save with its stored text.
struct SettingsEntry {
    std::string key;
    std::string value;
    bool operator==(const SettingsEntry&) const = default;
};

// One change of a batch: the text to store under the key, or no text to delete the key.
struct SettingsChange {
    std::string key;
    std::optional<std::string> value;
    bool operator==(const SettingsChange&) const = default;
};

// The key-value settings store behind the player's save: text keys (case-sensitive) to text values.
// Writes are durable when they return true; a failed write is logged as an error by the store, recorded in
// SaveWriteFailures and returns false. Main thread only.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or nothing when the key is absent (an empty value is present and reads as "").
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual bool Has(std::string_view key) const = 0;
    // Inserts or replaces the value.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    // Deletes the key; removing an absent key succeeds and changes nothing.
    virtual bool Remove(std::string_view key) = 0;
    // Deletes every key.
    virtual bool Clear() = 0;
    // Makes the changes in order as one transaction: when it returns true all of them are kept, when it returns
    // false (logged by the store) none is. A change of the game that spans several keys comes through here, so
    // that a failed write cannot leave half of it in the save.
    virtual bool Apply(const std::vector<SettingsChange>& changes) = 0;
    // Pushes what has been written to permanent storage now (writes are already committed; this is for the
    // moments the platform may take the process away, such as going to the background).
    virtual bool Flush() = 0;
    // Every entry, sorted by key.
    virtual std::vector<SettingsEntry> Entries() const = 0;
};

}  // namespace engine
