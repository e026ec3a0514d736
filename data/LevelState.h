#pragma once
#include <string>

#include "data/SavedValue.h"

// A level counter mirrored in the save under its key. A counter is never negative and stops at
// SaveLimits::kMaxCounter rather than wrapping round; inside a SaveTransaction a step counts once the
// transaction commits.
class LevelState {
public:
    explicit LevelState(std::string key) : _key(std::move(key)) {}
    void LoadState();
    int GetState() const { return _value.Get(); }
    // One more, stored at once.
    void UpdateState();
    // Takes the value in memory only: the save's value put right, which the save follows with the next step.
    void Assume(int value) { _value.Load(value); }

private:
    std::string _key;
    Keel::Database::SavedValue<int> _value;
};

// A level counter whose key is given per call (the counter of one game type).
class GameLevelState {
public:
    int GetState(const std::string& key);
    // The value last read plus one, stored under the key.
    void SaveState(const std::string& key);

private:
    Keel::Database::SavedValue<int> _value;
};

// The counters' reading and stepping, shared by both kinds.
struct LevelCounter {
    static int Read(const std::string& key);
    static int Next(int value);
};
