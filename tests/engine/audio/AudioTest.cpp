/*
 * Runs the audio engine on the Null backend, so no sound device is needed and time passes when the
 * world's frames are run. The tests start voices through AudioSource or straight through
 * AudioSystem, then look at two records: played(), the log of starts, and playing(), the names
 * still sounding. What would be heard is checked by asking Listen for mixed samples and measuring
 * their peak. The listener's volume is static and outlives each world, so the fixture resets it
 * around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Takes the largest magnitude, so negative swings count as well. An empty buffer gives 0, the same
// as silence.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioListener::SetVolume(1); }
    void TearDown() override { AudioListener::SetVolume(1); }
    // Steps the world in 0.02 s frames. Adding 0.5 before the cast rounds to the nearest count, so
    // a quotient that lands just under 15 for 0.3 s still gives 15 frames, not 14.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.Frame(0.02);
    }
    // The clip and playOnAwake are set after AddComponent has returned, by when an active object's
    // component has already been woken. A test of playOnAwake must therefore switch the object off
    // and on again.
    AudioSource& Source(const char* clipPath, bool playOnAwake = false) {
        GameObject& object = world.CreateObject("Speaker");
        auto& source = object.AddComponent<AudioSource>();
        source.playOnAwake = playOnAwake;
        source.clip = Resources::Load<AudioClip>(clipPath);
        return source;
    }
    World world;
    // Declared after world because its initializer uses it; members are built in declaration
    // order.
    AudioSystem& audio = world.AddSubsystem<AudioSystem>(AudioSystem::Backend::Null);
};

}  // namespace

TEST_F(AudioTest, EverySynthesizedClipIsThereAndSoundsLikeSomething) {
    for (const std::string& name : AudioClip::SynthesizedNames()) {
        auto* clip = Resources::Load<AudioClip>("Audio/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->frequency(), 44100) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        const auto& pcm = *clip->data();
        // Compares by magnitude, since the loudest sample may be a negative one that a plain
        // maximum would miss.
        const int peak = std::abs(*std::max_element(pcm.begin(), pcm.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        EXPECT_LT(peak, 32767) << name << " clips";
    }
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/NoSuchSound"), nullptr);
    // The engine loop joins up without a click: its end leads into its start.
    const auto& loop = *Resources::Load<AudioClip>("Audio/EngineLoop")->data();
    // Compares the last sample with the first, the two that become neighbours when the clip
    // repeats.
    EXPECT_LT(std::abs(loop.back() - loop.front()), 2500);
    // The crunches differ from one another.
    EXPECT_NE(Resources::Load<AudioClip>("Audio/Crunch1")->samples(), Resources::Load<AudioClip>("Audio/Crunch2")->samples());
}

TEST_F(AudioTest, PlayRunsForTheClipsLengthAndStopEndsIt) {
    AudioSource& source = Source("Audio/Coin");
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // An ASSERT, because the next line indexes the first entry and must not run on an empty log.
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "Coin");
    EXPECT_EQ(audio.playing(), std::vector<std::string>{"Coin"});
    Seconds(0.3f);
    EXPECT_TRUE(source.isPlaying());
    // 15 frames have run and 20 more follow, 0.7 s in all, which passes the clip's end.
    Seconds(0.4f);  // the chime is 0.6 s long
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(AudioTest, LoopingGoesOnAndOneShotsLayerOverTheClip) {
    AudioSource& engine = Source("Audio/EngineLoop");
    engine.loop = true;
    engine.Play();
    Seconds(3);
    EXPECT_TRUE(engine.isPlaying());
    engine.PlayOneShot(Resources::Load<AudioClip>("Audio/Tap"), 0.5f);
    EXPECT_EQ(audio.playing().size(), 2u);
    EXPECT_TRUE(audio.played().back().oneShot);
    EXPECT_FLOAT_EQ(audio.played().back().volume, 0.5f);
    Seconds(0.2f);
    // The one-shot has ended within 0.2 s and left the looping voice alone.
    EXPECT_EQ(audio.playing(), std::vector<std::string>{"EngineLoop"});
    // Turning looping off lets the current pass finish.
    engine.loop = false;
    Seconds(1.2f);
    EXPECT_FALSE(engine.isPlaying());
    // Stop also ends one-shots, so that a source never overlaps itself after being stopped.
    engine.PlayOneShot(Resources::Load<AudioClip>("Audio/Explosion"));
    // The loop has run out by now, so a one-shot by itself is enough to make the source count as
    // playing.
    EXPECT_TRUE(engine.isPlaying());
    engine.Stop();
    EXPECT_FALSE(engine.isPlaying());
}

TEST_F(AudioTest, VolumesScaleWhatIsHeardAndGlobalVolumeZeroSilences) {
    AudioSource& source = Source("Audio/EngineLoop");
    source.loop = true;
    source.Play();
    const float full = Peak(audio.Listen(2048));
    EXPECT_GT(full, 0.1f);
    source.volume = 0.25f;
    world.Frame(0.02);  // settings reach the voice once a frame
    const float quarter = Peak(audio.Listen(2048));
    // The bound is half, not exactly a quarter, as the two listens need not cover the same stretch
    // of the loop.
    EXPECT_LT(quarter, full * 0.5f);
    EXPECT_GT(quarter, 0.0f);
    AudioListener::SetVolume(0);
    // No frame is run after SetVolume: unlike a source's own volume, the global one acts on the
    // very next listen.
    EXPECT_EQ(Peak(audio.Listen(2048)), 0.0f);
    EXPECT_TRUE(source.isPlaying());  // muted, not stopped
    AudioListener::SetVolume(7);
    // 7 is clamped to 1, the top of the range.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
    AudioSource& source = Source("Audio/EngineLoop");
    source.loop = true;
    source.playOnAwake = true;
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    // Destroyed while enabled, so any voice the source has must end with its object once the frame
    // is over.
    world.Destroy(source.gameObject());
    world.Frame(0.02);
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(AudioTest, ASynthesizedClipIsMadeOnlyWhenItIsHeard) {
    for (const std::string& name : AudioClip::SynthesizedNames()) {
        const auto clip = AudioClip::Synthesize(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->samplesHandle()->made()) << name;  // loading makes nothing
        EXPECT_GT(clip->length(), 0.04f) << name;               // yet its length is known
        // Asked again because reading length() must not itself make the samples.
        EXPECT_FALSE(clip->samplesHandle()->made()) << name;
    }
    // Without a device, playing and running the clock make nothing; listening does, at the promised length.
    const auto clip = AudioClip::Synthesize("Coin");
    // The sample count is known before any sample exists; it is held here to compare with the real
    // data later.
    const int promised = clip->samples();
    audio.Start(*clip, 1, 1, false, 1, true, "Speaker");
    Seconds(0.1f);
    EXPECT_FALSE(clip->samplesHandle()->made());
    EXPECT_EQ(audio.playing(), std::vector<std::string>{"Coin"});
    EXPECT_GT(Peak(audio.Listen(2048)), 0.01f);
    EXPECT_TRUE(clip->samplesHandle()->made());
    EXPECT_EQ(static_cast<int>(clip->data()->size()), promised);
    Seconds(1.0f);  // a 0.6 s clip ends on the clock alone
    EXPECT_TRUE(audio.playing().empty());
}
