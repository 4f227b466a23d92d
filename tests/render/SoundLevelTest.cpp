// Runs under xvfb-run -a -s "-screen 0 540x960x24": level 3 booted in a window as the program
// boots it, with OpenAL's wave writer recording the mix. A germ is killed, a stone broken, its
// prop picked up and a HUD button clicked, each by the game's own code, while the level's music
// plays; each clip is then found in the recording and its level compared with the click's.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"
#include "elements/props/PropItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Context.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "screens/widgets/BtnClickSound.h"
#include "support/GameSession.h"
#include "support/LevelPlaythrough.h"
#include "support/ProcessRunner.h"
#include "support/TestContext.h"

namespace {

using Clock = std::chrono::steady_clock;

// Mono at the clips' own rate, so a clip played at pitch 1 lands in the recording sample for
// sample and can be found by correlation under the music and the bites.
constexpr int kRate = 22050;

/// Points OpenAL at its wave writer while it lives. OpenAL reads its configuration once per
/// process, so the test needs a process of its own, as CTest gives every test.
struct WaveWriter {
    explicit WaveWriter(const std::string& conf) {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    ~WaveWriter() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        unsetenv("ALSOFT_CONF");
    }
    WaveWriter(const WaveWriter&) = delete;
    WaveWriter& operator=(const WaveWriter&) = delete;
};

/// When a clip was started, in seconds after the recording began.
struct Cue {
    std::string clip;
    double at = 0;
};

std::vector<float> Samples(const engine::AudioClip& clip) {
    std::vector<float> out;
    out.reserve(clip.samples.size());
    for (std::int16_t s : clip.samples) out.push_back(s / 32768.0f);
    return out;
}

/// The peak in dB full scale at which `clip` sounds in `mix`: the best-matching placement of
/// the clip within `window` seconds of `at` gives its gain in the mix (least squares), times the
/// clip's own peak. Other sounds playing at the time are uncorrelated and barely move it.
double LevelInMix(const std::vector<float>& mix, const std::vector<float>& clip, double at, double window) {
    const long n = static_cast<long>(clip.size());
    const long from = std::max(0L, static_cast<long>((at - window) * kRate));
    const long to = std::min(static_cast<long>(mix.size()) - n, static_cast<long>((at + window) * kRate));
    double clipEnergy = 0, peak = 0;
    for (float c : clip) {
        clipEnergy += double(c) * c;
        peak = std::max(peak, double(std::fabs(c)));
    }
    double bestScore = -1, bestGain = 0;
    for (long lag = from; lag <= to; ++lag) {
        double dot = 0, energy = 0;
        for (long i = 0; i < n; ++i) {
            dot += double(mix[lag + i]) * clip[i];
            energy += double(mix[lag + i]) * mix[lag + i];
        }
        const double score = energy > 0 ? dot / std::sqrt(energy * clipEnergy) : 0;
        if (score > bestScore) {
            bestScore = score;
            bestGain = dot / clipEnergy;
        }
    }
    return bestGain > 0 ? 20 * std::log10(bestGain * peak) : -120;
}

}  // namespace

TEST(SoundLevel, GameplayClipsSoundAsLoudAsAButtonClickFromTheCamera) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    testsupport::TempDir dir;
    const std::string wav = dir.path() + "/mix.wav";
    const std::string conf =
        dir.File("alsoft.conf", "[general]\nchannels = mono\nsample-type = int16\nfrequency = " +
                                    std::to_string(kRate) + "\n[wave]\nfile = " + wav + "\n");
    WaveWriter writer(conf);
    std::vector<Cue> cues;
    {
        TestContext t;
        t.context().SetHeadless(false);
        ASSERT_NE(engine::AudioDevice::Get(), nullptr) << "the wave writer did not open";
        const Clock::time_point start = Clock::now();
        auto cue = [&](const char* clip) {
            cues.push_back({clip, std::chrono::duration<double>(Clock::now() - start).count()});
            // The mixer plays on in real time while no frame runs, so the clip is heard whole
            // before the next steps (which run faster than real time) could end it.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
        };
        auto options = testsupport::SessionOptions(dir, testsupport::kTutorialDone);
        options.level = 3;  // stones, one holding a prop
        ASSERT_EQ(testsupport::BootSession(t, options, testsupport::Display::Window), "");
        if (!engine::Window::Get()) GTEST_SKIP() << "no window could be opened";
        t.Simulate(2.5);
        StageManager& stage = StageManager::GetInstance();

        // A germ: loops around it until it dies (its death one-shot plays at the world origin).
        Monster* germ = nullptr;
        for (int round = 0; round < 40 && !germ; ++round) {
            for (Monster* m : stage.GetAllMoster()) {
                if (m->CanCheckCircle()) germ = m;
            }
            if (!germ) t.Simulate(0.25);
        }
        ASSERT_NE(germ, nullptr) << "no monster to enclose";
        for (int hit = 0; hit < 10 && germ->gameObject().activeInHierarchy(); ++hit) {
            stage.OnCircle(testsupport::LoopAround(germ->transform().position()));
            if (!germ->gameObject().activeInHierarchy()) cue("death");
            t.Frames(1);
        }
        ASSERT_EQ(cues.size(), 1u) << "the germ did not die";

        // The stone at (-3.5, -6.5) holds a prop.
        const int stones = stage.StoneCount();
        stage.OnCircle(testsupport::LoopAround({-3.5f, 0, -6.5f}, 1.2f));
        ASSERT_EQ(stage.StoneCount(), stones - 1) << "the stone did not break";
        cue("stone_break");

        t.Simulate(1.0);  // the prop bounces, then can be taken
        auto props = t.scene().FindObjectsOfType<PropItem>();
        ASSERT_EQ(props.size(), 1u);
        const engine::Vector3 propAt = props[0]->transform().position();
        auto taken = [&] { return t.scene().FindObjectsOfType<PropItem>().empty(); };
        ASSERT_TRUE(testsupport::SteerHeadTo(
            propAt, [&](double s) { t.Simulate(s); }, taken))
            << "the head did not reach the prop";
        cue("prop_pickup");

        BtnClickSound* click = nullptr;
        for (BtnClickSound* b : t.scene().FindObjectsOfType<BtnClickSound>()) {
            if (b->gameObject().activeInHierarchy() && b->gameObject().GetComponent<engine::ui::Button>())
                click = b;
        }
        ASSERT_NE(click, nullptr) << "no button on the HUD";
        click->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
        cue("button_click");
    }  // the device closes and the writer completes the file

    std::string error;
    auto recording = engine::AudioClip::LoadFile(wav, &error);
    ASSERT_NE(recording, nullptr) << error << " (OpenAL set up earlier in this process?)";
    ASSERT_EQ(recording->channels, 1);
    ASSERT_EQ(recording->frequency, kRate);
    const std::vector<float> mix = Samples(*recording);
    std::map<std::string, double> level;
    for (const Cue& c : cues) {
        auto clip =
            engine::AudioClip::LoadFile(TestContext::AssetsDir() / "Audio" / (c.clip + ".wav"), &error);
        ASSERT_NE(clip, nullptr) << error;
        ASSERT_EQ(clip->frequency, kRate) << c.clip;
        level[c.clip] = LevelInMix(mix, Samples(*clip), c.at, 0.4);
    }
    const double clickLevel = level["button_click"];
    std::printf("peak in the mix (dBFS): click %.1f, death %.1f, stone_break %.1f, prop_pickup %.1f\n",
                clickLevel, level["death"], level["stone_break"], level["prop_pickup"]);
    EXPECT_GT(clickLevel, -30.0) << "the click itself is not in the recording";
    for (const char* clip : {"death", "stone_break", "prop_pickup"}) {
        EXPECT_NEAR(level[clip], clickLevel, 6.0)
            << clip << " at " << level[clip] << " dB, the click at " << clickLevel << " dB";
    }
}
