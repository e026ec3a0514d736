#pragma once
#include <string>

// A level counter mirrored in the save under its key.
class LevelState {
public:
    explicit LevelState(std::string key) : _key(std::move(key)) {}
    void LoadState();
    int GetState() const { return _value; }
    // One more, stored at once.
    void UpdateState();

private:
    void SaveState() const;
    std::string _key;
    int _value = 0;
};

// A level counter whose key is given per call (the counter of one game type).
class GameLevelState {
public:
    int GetState(const std::string& key);
    // The value last read plus one, stored under the key.
    void SaveState(const std::string& key);

private:
    int _value = 0;
};
