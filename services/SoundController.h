#pragma once
#include <string_view>

// Keeps the sound setting and mutes or unmutes the whole game. Made once by the game controller at start-up,
// when it applies the stored setting, so that a game restarted with sound off is silent from its first frame.
class SoundController {
public:
    static constexpr std::string_view ENABLED_PREF_KEY = "SoundEnabled";

    SoundController();
    ~SoundController();
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;

    // Stores the setting, sets the global volume to 1 or 0 and announces the change.
    void SetState(bool state);
    bool GetState();
    bool ToggleState();

    // The stored setting (on when never set), read on every use.
    bool _isEnabled() const;

private:
    static void ApplyVolume(bool state);
    void RegisterEvents();
    void UnregisterEvents();
};
