/*
 * Drives the haptic and sound controllers through the static event managers and checks what comes
 * out at the vibrator, the audio listener and the stored settings. The fixture replaces the
 * vibration backend with one that adds the length of each pulse to a shared list, so a test
 * compares the whole list and also catches pulses too many. The controllers are locals of each
 * test: once made, they answer the events without being called directly. Impacts depend on the
 * time of the fixture's world, which moves only when a test steps its frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/DatabaseManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/EventManager.h"
#include "services/HapticController.h"
#include "services/SoundController.h"
#include "services/Vibration.h"

using Keel::Database::DatabaseManager;
using Keel::Events::EventManager;
using Keel::Events::Handler;
using Keel::Hatpics::ImpactFeedback;
using Keel::Hatpics::Vibration;

namespace {

// Static because the recording backend is a lambda without captures and cannot reach a fixture
// member. The list therefore outlives each test and is cleared in SetUp.
std::vector<int>& Pulses() {
    static std::vector<int> pulses;
    return pulses;
}

// A fresh save, the platform's vibrator recorded, a world whose clock the impacts read.
class HapticsAndSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pulses().clear();
        engine::Vibration::SetBackend([](int milliseconds, float) { Pulses().push_back(milliseconds); });
    }
    void TearDown() override { engine::Vibration::SetBackend(nullptr); }
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.6 s over 0.02 s gives 30
    // frames even if the division lands just below 30.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
    }

    engine::ScopedPrefs prefs;
    engine::World world;
};

struct SoundListener {
    std::vector<bool> changes;
    void Changed(const bool& state) { changes.push_back(state); }
};

}  // namespace

TEST_F(HapticsAndSoundTest, AFreshInstallHasBothSwitchesOn) {
    HapticController haptics;
    SoundController sound;
    EXPECT_TRUE(EventManager::DoFireGetHapticStateEvent());
    EXPECT_TRUE(EventManager::DoFireGetSoundStateEvent());
    // Reading the default must not store it: the key appears only once a switch has been changed.
    EXPECT_FALSE(DatabaseManager::HasKey("HapticEnabled"));
}

TEST_F(HapticsAndSoundTest, TogglingTwiceAnswersOffThenOnAndStoresEachValue) {
    HapticController haptics;
    SoundController sound;
    // The toggle event answers with the new state, not the old one, so the first toggle from the
    // default gives false. The value is stored as the text "0" or "1".
    EXPECT_FALSE(EventManager::DoFireToggleHapticStateEvent());
    EXPECT_EQ(DatabaseManager::GetString("HapticEnabled", ""), "0");
    EXPECT_TRUE(EventManager::DoFireToggleHapticStateEvent());
    EXPECT_EQ(DatabaseManager::GetString("HapticEnabled", ""), "1");
    EXPECT_FALSE(EventManager::DoFireToggleSoundStateEvent());
    EXPECT_EQ(DatabaseManager::GetString("SoundEnabled", ""), "0");
    EXPECT_TRUE(EventManager::DoFireToggleSoundStateEvent());
    EXPECT_EQ(DatabaseManager::GetString("SoundEnabled", ""), "1");
    EventManager::DoFireSetHapticStateEvent(false);
    EXPECT_FALSE(haptics.GetState());
}

TEST_F(HapticsAndSoundTest, ImpactsAreFeltOncePerIntervalAndNotInTheFirstOne) {
    HapticController haptics;
    Seconds(1);
    EventManager::DoFireVehicleImpactEvent();  // within the first 1.5 s of the game
    EXPECT_TRUE(Pulses().empty());
    Seconds(1);  // 2 s
    EventManager::DoFireVehicleImpactEvent();
    EXPECT_EQ(Pulses(), std::vector<int>{30});
    Seconds(1);  // 3 s: 1 s after the felt one
    EventManager::DoFireVehicleImpactEvent();
    EXPECT_EQ(Pulses().size(), 1u);
    // The impact refused at 3 s must not restart the interval. At 3.6 s it is only 0.6 s old, but
    // the felt one at 2 s is 1.6 s old, so this impact is felt.
    Seconds(0.6);  // 3.6 s: 1.6 s after it
    EventManager::DoFireVehicleImpactEvent();
    EXPECT_EQ(Pulses(), (std::vector<int>{30, 30}));
}

TEST_F(HapticsAndSoundTest, WithHapticsOffGearsDoNotVibrateButTheDirectLightPulsesStillDo) {
    HapticController haptics;
    // No time has passed yet, so the opening interval that holds back impacts does not hold back
    // gear pulses.
    CrushwellEventManager::DoFireGearChangeEvent(GearState::Drive);
    EXPECT_EQ(Pulses(), std::vector<int>{30});
    haptics.SetState(false);
    CrushwellEventManager::DoFireGearChangeEvent(GearState::Reverse);
    // Longer than the 1.5 s interval, so the switch alone accounts for the impact that is not
    // felt.
    Seconds(3);
    EventManager::DoFireVehicleImpactEvent();
    EXPECT_EQ(Pulses().size(), 1u);
    Vibration::Vibrate(ImpactFeedback::Light);  // the play button, the next buttons, the landing bricks
    EXPECT_EQ(Pulses(), (std::vector<int>{30, 20}));
}

TEST_F(HapticsAndSoundTest, TheVibrationClassPulsesTheLengthsItIsGiven) {
    Vibration::Vibrate(ImpactFeedback::Heavy);
    Vibration::Vibrate(std::int64_t{45});
    Vibration::Vibrate(std::int64_t{0});  // nothing to feel
    // The pattern alternates waits and pulses: wait 100, pulse 50, wait 200, pulse 25. It comes
    // out as a single pulse of 50 + 25 = 75 ms, with the waits left out.
    Vibration::Vibrate(std::vector<std::int64_t>{100, 50, 200, 25}, -1);
    EXPECT_EQ(Pulses(), (std::vector<int>{30, 45, 75}));
}

TEST_F(HapticsAndSoundTest, SoundOffSilencesTheGameStoresTheSettingAndAnnouncesIt) {
    SoundListener listener;
    // Subscribed before either controller exists, so an announcement made while one is being
    // constructed would show up in the list as well.
    EventManager::OnSoundStateChanged += Handler(&listener, &SoundListener::Changed);
    {
        SoundController sound;
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
        EventManager::DoFireToggleSoundStateEvent();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
        EXPECT_EQ(DatabaseManager::GetString("SoundEnabled", ""), "0");
    }
    // Made again (the next start of the game), it applies the stored setting at once.
    engine::AudioListener::SetVolume(1);
    {
        // The volume was just put back to 1, so the 0 below can only come from the controller
        // reading the stored "0".
        SoundController sound;
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
        EventManager::DoFireSetSoundStateEvent(true);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    }
    // The event is static and the listener is a local, so the handler has to come off before the
    // test returns.
    EventManager::OnSoundStateChanged -= Handler(&listener, &SoundListener::Changed);
    // One entry for the toggle and one for the set: applying the stored setting at construction
    // announces nothing.
    EXPECT_EQ(listener.changes, (std::vector<bool>{false, true}));
}
