/*
 * Keeps the sound setting in the database and mirrors it in the global listener volume. Set and
 * toggle requests from the hub both go through SetState, which stores and applies before it
 * announces, so a listener that asks for the state during the announcement gets the new one.
 */
#include "services/SoundController.h"

#include "data/DatabaseManager.h"
#include "engine/audio/AudioListener.h"
#include "frame/Events/EventManager.h"

using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;

SoundController::SoundController() {
    RegisterEvents();
    // Applied directly, not through SetState: the setting has not changed, so there is nothing to
    // store or announce.
    ApplyVolume(_isEnabled());
}

SoundController::~SoundController() { UnregisterEvents(); }

void SoundController::RegisterEvents() {
    EventManager::OnSetSoundState += Handler(this, &SoundController::SetState);
    EventManager::OnGetSoundState += Handler(this, &SoundController::GetState);
    EventManager::OnToggleSoundState += Handler(this, &SoundController::ToggleState);
}

void SoundController::UnregisterEvents() {
    EventManager::OnSetSoundState -= Handler(this, &SoundController::SetState);
    EventManager::OnGetSoundState -= Handler(this, &SoundController::GetState);
    EventManager::OnToggleSoundState -= Handler(this, &SoundController::ToggleState);
}

bool SoundController::_isEnabled() const { return DatabaseManager::GetBool(ENABLED_PREF_KEY, true); }

void SoundController::ApplyVolume(bool state) { engine::AudioListener::SetVolume(state ? 1.0f : 0.0f); }

void SoundController::SetState(bool state) {
    DatabaseManager::SetBool(ENABLED_PREF_KEY, state);
    ApplyVolume(state);
    EventManager::DoFireSoundStateChangedEvent(state);
}

bool SoundController::GetState() { return _isEnabled(); }

bool SoundController::ToggleState() {
    // The result is the new state: with nothing stored the setting counts as on, so the first
    // toggle returns false.
    const bool state = !_isEnabled();
    SetState(state);
    return state;
}
