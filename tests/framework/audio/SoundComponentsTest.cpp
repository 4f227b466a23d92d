#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioFrameworkComponents.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundHelp.h"
#include "framework/audio/SoundSwitch.h"
#include "support/Checked.h"
#include "support/TestContext.h"

namespace {

using namespace std::chrono_literals;

/// A windowed-mode context on OpenAL's null device.
struct SoundFixture {
    SoundFixture() {
        // The last argument 0 means do not overwrite, so a driver already chosen in the
        // environment stays in force.
        setenv("ALSOFT_DRIVERS", "null", 0);
        t.context().SetHeadless(false);
        engine::RegisterAudioComponents();
        NorkCore::RegisterFrameworkAudioComponents();
    }
    std::shared_ptr<engine::AudioClip> Clip() { return engine::AudioClip::Load("Audio/star"); }
    TestContext t;
};

TEST(SoundDevice, NullDriverOpensAndClipsLoad) {
    SoundFixture f;
    EXPECT_NE(engine::AudioDevice::Get(), nullptr);
    auto clip = f.Clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.1f);
    EXPECT_EQ(engine::AudioClip::Load("Audio/missing_clip"), nullptr);
    // The total is exactly one, so the missing clip must log an error while opening the device and
    // loading the good clip must not.
    EXPECT_EQ(engine::Log::ErrorCount(), 1u);
}

TEST(SoundHelpSwitch, OffSilencesOnRestoresVolumeAndRestartsActiveLoops) {
    SoundFixture f;
    auto& go = f.t.CreateObject("Looper");
    // The object stays inactive until loop, volume and clips are set, so activation meets a
    // complete source and the check below really tests automatic play.
    go.SetActive(false);
    auto& src = go.AddComponent<engine::AudioSource>();
    src.loop = true;
    src.SetVolume(0.7f);
    auto& help = go.AddComponent<NorkCore::SoundHelp>();
    help.audioClips = {f.Clip()};
    go.SetActive(true);
    EXPECT_FALSE(src.isPlaying()) << "automatic play is switched off";
    help.PlaySound();
    EXPECT_TRUE(src.isPlaying());

    auto& sw = NorkCore::SoundSwitch::Get();
    sw.Set(false);
    EXPECT_FLOAT_EQ(src.volume(), 0.0f);
    // The source is stopped by hand while the switch is off, so the later isPlaying() can only
    // come from the switch starting it again.
    src.Stop();
    help.PlaySound();
    EXPECT_FALSE(src.isPlaying()) << "nothing plays while sound is off";
    sw.Set(true);
    EXPECT_FLOAT_EQ(src.volume(), 0.7f);
    EXPECT_TRUE(src.isPlaying()) << "a looping source restarts";

    // An inactive object's loop stays quiet.
    sw.Set(false);
    go.SetActive(false);
    sw.Set(true);
    EXPECT_FALSE(src.isPlaying());
}

TEST(SoundHelpSwitch, ClipIndexPlaysOnlyWithClips) {
    SoundFixture f;
    auto& go = f.t.CreateObject("Button");
    auto& src = go.AddComponent<engine::AudioSource>();
    auto& help = go.AddComponent<NorkCore::SoundHelp>();
    // An integer argument is a clip index. With no clips even index 0 must be ignored, and further
    // down index 5 is ignored with two clips present.
    help.PlaySound(0);
    EXPECT_EQ(src.playCount(), 0);
    help.audioClips = {f.Clip(), f.Clip()};
    help.PlaySound(1);
    EXPECT_EQ(src.playCount(), 1);
    help.PlaySound(5);
    EXPECT_EQ(src.playCount(), 1);
    // A float argument selects the pitch overload, so 1.5f is a pitch and not an index. It counts
    // as the second play, after index 1.
    help.PlaySound(1.5f);
    EXPECT_FLOAT_EQ(src.pitch(), 1.5f);
    EXPECT_EQ(src.playCount(), 2);
}

/// The "Audio/Audio" template with a hand-moved clock.
struct StarFixture : SoundFixture {
    StarFixture() {
        auto tpl = engine::Resources::Load("Audio/Audio");
        EXPECT_NE(tpl, nullptr);
        engine::Instantiate(tpl);
        manager = NorkCore::AudioManager::Instance();
        // Both lambdas read the fixture's members at the time of the call, so a test changes time
        // or pitch by plain assignment. They hold this, so the manager must not call them after
        // the fixture is gone.
        manager->now = [this] { return clock; };
        manager->comboPitch = [this] { return pitch; };
    }
    engine::AudioSource& star() { return *manager->starAudioSource; }
    NorkCore::AudioManager* manager = nullptr;
    // Starting 10 s after the clock's epoch keeps the first play far from a zero time point.
    std::chrono::steady_clock::time_point clock = std::chrono::steady_clock::time_point() + 10s;
    float pitch = 1.0f;
};

TEST(StarSound, PickUpsWithinTheIntervalDoNotRestart) {
    // The gap is the time between two calls and plays is the total afterwards. A gap of exactly 50
    // ms still counts as too soon, while 80 ms gives a second play.
    struct Case {
        std::chrono::milliseconds gap;
        int plays;
    } cases[] = {{30ms, 1}, {50ms, 1}, {80ms, 2}, {1030ms, 2}};
    for (const Case& c : cases) {
        StarFixture f;
        ASSERT_NE(f.manager, nullptr);
        f.manager->PlayStarAudio();
        f.clock += c.gap;
        // The pitch changes between the calls, so it shows which call took effect: 1.05 if the
        // second one played, 1.0 if it was ignored.
        f.pitch = 1.05f;
        // Keep the first sound playing across the gap, whatever the clip length.
        f.star().loop = true;
        f.manager->PlayStarAudio();
        EXPECT_EQ(f.star().playCount(), c.plays) << c.gap.count() << " ms";
        EXPECT_FLOAT_EQ(f.star().pitch(), c.plays == 2 ? 1.05f : 1.0f) << c.gap.count() << " ms";
    }
}

TEST(StarSound, SoundSwitchDisablesTheStarSource) {
    StarFixture f;
    ASSERT_NE(f.manager, nullptr);
    NorkCore::SoundSwitch::Get().Set(false);
    // For the star source the switch shows in enabled(), where the SoundHelp test above sees it in
    // the volume.
    EXPECT_FALSE(f.star().enabled());
    f.manager->PlayStarAudio();
    EXPECT_EQ(f.star().playCount(), 0);
    NorkCore::SoundSwitch::Get().Set(true);
    EXPECT_TRUE(f.star().enabled());
}

TEST(StreamingAudio, LoadsOncePlaysASectionAndRefusesEscapes) {
    SoundFixture f;
    NorkCore::Audio audio(nullptr);
    std::vector<std::string> loaded;
    int ends = 0;
    audio.AudioLoaded.Add([&](std::string name) { loaded.push_back(name); });
    audio.AudioPlayEndEvent.Add([&] { ++ends; });
    EXPECT_FALSE(audio.PlayLoadedAudio(0, 0, false));

    audio.LoadAudio("start_music");
    f.t.Frames(2);
    ASSERT_EQ(loaded, std::vector<std::string>{"start_music.wav"});
    EXPECT_GT(audio.GetLoadedAudioLength(), 1.0f);
    audio.LoadAudio("start_music");  // same name: only the notice
    f.t.Frames(1);
    EXPECT_EQ(loaded.size(), 2u);

    ASSERT_TRUE(audio.PlayLoadedAudio(0.0f, 0.25f, false));
    f.t.Simulate(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(audio.IsPlaying());

    audio.LoadAudio("../Config/secret");
    f.t.Frames(1);
    EXPECT_EQ(testsupport::Last(loaded, "loaded clips"), "");
}

}  // namespace
