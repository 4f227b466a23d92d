/*
 * Plays short generated clips through AudioSource and advances simulated time to see when playback
 * ends, loops, pauses or stops. The last test follows the temporary object that PlayClipAtPoint
 * puts in the scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/TestContext.h"

namespace {

// At 1000 samples per second, 0.25 s becomes 250 samples.
std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->frequency = 1000;
    c->samples.assign(static_cast<std::size_t>(seconds * 1000), 1000);
    return c;
}

// Headless: no device, the same source state.
TEST(AudioSourceState, EndsLoopsAndStopsWhenDisabled) {
    TestContext t;
    auto& go = t.CreateObject("Src");
    auto& src = go.AddComponent<engine::AudioSource>();
    src.clip = Tone(0.25f);
    src.Play();
    t.Simulate(0.2);
    EXPECT_TRUE(src.isPlaying());
    t.Simulate(0.1);
    // 0.3 s have now passed, more than the 0.25 s clip, so it has ended by itself.
    EXPECT_FALSE(src.isPlaying());

    src.loop = true;
    src.Play();
    // Four clip lengths: without the loop it would have stopped long before.
    t.Simulate(1.0);
    EXPECT_TRUE(src.isPlaying());
    src.Pause();
    float at = src.time();
    t.Simulate(0.2);
    EXPECT_FLOAT_EQ(src.time(), at);
    src.UnPause();
    src.SetEnabled(false);
    EXPECT_FALSE(src.isPlaying());
    src.SetEnabled(true);
    EXPECT_TRUE(src.isPlaying()) << "playOnAwake plays again on enable";
}

TEST(AudioSourceState, ClipAtPointRemovesItsObjectWhenDone) {
    TestContext t;
    engine::AudioSource::PlayClipAtPoint(Tone(0.1f), {1, 2, 3});
    // Proves the object existed, so its absence later means removal.
    ASSERT_NE(t.scene().Find("One shot audio"), nullptr);
    t.Simulate(0.2);
    EXPECT_EQ(t.scene().Find("One shot audio"), nullptr);
}

}  // namespace
