#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/GestureRecognizers.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/events/UIEventTrigger.h"
#include "framework/ui/SpriteFrameAnimation.h"
#include "profile/PlayerManager.h"
#include "screens/widgets/BtnClickSound.h"
#include "screens/widgets/Countdown.h"
#include "screens/widgets/FrameAnimation.h"
#include "screens/widgets/SwitchToggle.h"
#include "screens/widgets/UICompatibility.h"
#include "screens/widgets/YoyoMove.h"

namespace {

using WidgetTest = WidgetFixture;

// The scene owns the new object, and callers get just a reference to it. The RectTransform has to
// be given at creation, and without a parent the object is placed at the top of the scene.
engine::GameObject& UiObject(TestContext& ctx, engine::GameObject* parent, const char* name) {
    return ctx.scene().CreateGameObject(name, std::make_unique<engine::ui::RectTransform>(),
                                        parent ? &parent->transform() : nullptr);
}

TEST_F(WidgetTest, ClickSoundsFollowTheSoundSwitchAndRestoreTheVolumeAtCreation) {
    engine::GameObject& go = UiObject(ctx, canvas, "Button");
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Load("Audio/button_click");
    // Set before BtnClickSound is added, because that component remembers the volume it finds. A
    // value other than 1 shows that the switch brings back this volume and not a default.
    source.SetVolume(0.7f);
    go.AddComponent<BtnClickSound>();
    EXPECT_FALSE(source.isPlaying()) << "nothing plays at creation";

    PlayerManager& player = PlayerManager::GetInstance();
    player.SetIsSound(false);
    // The source is silenced as soon as the switch changes, so a sound already playing would be
    // muted too.
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    button.onClick.Invoke();
    EXPECT_EQ(source.playCount(), 0);

    player.SetIsSound(true);
    EXPECT_FLOAT_EQ(source.volume(), 0.7f);
    button.onClick.Invoke();
    EXPECT_EQ(source.playCount(), 1);
}

TEST_F(WidgetTest, ToggleSoundsPickClipByStateOnlyWhenThereAreTwo) {
    auto click = engine::AudioClip::Load("Audio/button_click");
    auto refuse = engine::AudioClip::Load("Audio/button_refuse");
    ASSERT_TRUE(click && refuse);
    struct Case {
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        std::shared_ptr<engine::AudioClip> whenOn, whenOff;
    };
    // With two clips, on picks the first and off the second. With one, the list is not used: it
    // holds the refusing sound, yet the source keeps its own click in both states.
    const std::vector<Case> cases = {{{click, refuse}, click, refuse}, {{refuse}, click, click}};
    for (const Case& c : cases) {
        engine::GameObject& go = UiObject(ctx, canvas, "Toggle");
        auto& toggle = go.AddComponent<engine::ui::Toggle>();
        auto& source = go.AddComponent<engine::AudioSource>();
        source.clip = click;
        go.AddComponent<BtnClickSound>().audioClips = c.clips;
        toggle.SetIsOn(false);
        EXPECT_EQ(source.clip, c.whenOff);
        toggle.SetIsOn(true);
        EXPECT_EQ(source.clip, c.whenOn);
        // One play for each of the two changes, whichever clip was picked.
        EXPECT_EQ(source.playCount(), 2);
    }
}

/// Steps an animation at 8 FPS (interval 0.125 s) by one frame change (8 frames of 1/60 s).
void StepFrame(TestContext& ctx) {
    // Eight frames last 0.133 s, just over the interval of 0.125 s. The excess of about 0.008 s
    // adds up if it is carried over, and 15 steps in a row would then give 16 changes, so keep the
    // sequences short.
    ctx.Frames(8);
}

TEST_F(WidgetTest, FrameAnimationStopsOnTheLastFrameOrWrapsWhenLooping) {
    struct Case {
        bool loop;
        bool reverse;
        std::vector<int> frames;  // shown after each step
        bool playingAtEnd;
    };
    // With three frames, playing forward from 0 shows 1 and 2, then stays on 2 or wraps to 0.
    // Looping in reverse goes straight from 0 to 2. Reverse without a loop is already at its end
    // on frame 0, so the first step stops it.
    const std::vector<Case> cases = {
        {false, false, {1, 2, 2}, false},
        {true, false, {1, 2, 0}, true},
        {true, true, {2, 1, 0, 2}, true},
        {false, true, {0}, false},
    };
    for (const Case& c : cases) {
        engine::GameObject& go = UiObject(ctx, canvas, "Anim");
        auto& image = go.AddComponent<engine::ui::Image>();
        auto& anim = go.AddComponent<FrameAnimation>();
        anim.FPS = 8;
        anim.Loop = c.loop;
        anim.SpriteFrames = {"UI/PropIcon/prop_speed", "UI/PropIcon/prop_ap", "UI/PropIcon/prop_range"};
        // Called again after the fields are set, since adding the component came before FPS had
        // its value.
        anim.Awake();  // the interval is fixed from FPS when the component is made
        ctx.Frames(1);
        EXPECT_FALSE(anim.IsPlaying()) << "no AutoPlay: stopped at start";
        if (c.reverse)
            anim.PlayReverse();
        else
            anim.Play();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            StepFrame(ctx);
            EXPECT_EQ(anim.CurrentFrame(), c.frames[i])
                << "loop " << c.loop << " reverse " << c.reverse << " step " << i;
            // The frame number and the picture must move together, so the image is checked against
            // the list at each step.
            EXPECT_EQ(image.sprite(), anim.SpriteFrames[static_cast<std::size_t>(anim.CurrentFrame())]);
        }
        EXPECT_EQ(anim.IsPlaying(), c.playingAtEnd);
        ctx.scene().Destroy(&go);
    }
}

TEST_F(WidgetTest, FrameAnimationControls) {
    engine::GameObject& go = UiObject(ctx, canvas, "Anim");
    auto& image = go.AddComponent<engine::ui::Image>();
    auto& anim = go.AddComponent<FrameAnimation>();
    anim.FPS = 8;
    anim.AutoPlay = true;
    anim.Loop = true;
    anim.SpriteFrames = {"a", "b", "c"};
    // AutoPlay and FPS were set after the component was added, so it has to wake once more to take
    // them in.
    anim.Awake();
    ctx.Frames(1);
    EXPECT_TRUE(anim.IsPlaying());
    StepFrame(ctx);
    anim.Pause();
    // A full interval passes while paused, and the frame must still be 1 afterwards.
    StepFrame(ctx);
    EXPECT_EQ(anim.CurrentFrame(), 1);
    // Pausing right after turning round shows that Resume() goes on backwards: the next step leads
    // from 1 to 0.
    anim.PlayReverse();
    anim.Pause();
    anim.Resume();
    EXPECT_FALSE(anim.Foward()) << "resume keeps the direction";
    StepFrame(ctx);
    EXPECT_EQ(anim.CurrentFrame(), 0);
    // Wraps from 0 to the last frame, so that the return to "a" below is the work of Stop().
    StepFrame(ctx);
    anim.Stop();
    EXPECT_EQ(image.sprite(), "a");
    EXPECT_FALSE(anim.IsPlaying());
    // Starts playing again after the stop and resets the direction, which was still reverse.
    anim.Rewind();
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_TRUE(anim.Foward());
}

TEST_F(WidgetTest, SpriteAnimationPlaysWhileSeenAndRestsAtFrameZeroWhenNot) {
    engine::GameObject& go = ctx.CreateObject("Thunder");
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    auto& anim = go.AddComponent<NorkCore::SpriteFrameAnimation>();
    anim.FPS = 8;
    anim.SpriteFrames = {"UI/PropIcon/prop_speed", "UI/PropIcon/prop_ap"};
    anim.Awake();
    ctx.Frames(1);
    anim.OnBecameVisible();
    EXPECT_TRUE(anim.IsPlaying());
    StepFrame(ctx);
    EXPECT_EQ(anim.CurrentFrame(), 1);
    ASSERT_NE(sprite.sprite, nullptr);
    EXPECT_GT(sprite.sprite->width(), 0);
    auto second = sprite.sprite;
    anim.OnBecameInvisible();
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.CurrentFrame(), 0);
    EXPECT_NE(sprite.sprite, second);
}

TEST(Countdown, RepeatingRunsMethodEveryPeriodAndPerMethodOncePerPeriod) {
    int ends = 0, ticks = 0, pers = 0;
    // The arguments are the period, the method run at its end, the method run on each update, the
    // share of the period, and the method run when that share is passed.
    Countdown c(
        1.0f, [&] { ++ends; }, [&] { ++ticks; }, 0.5f, [&] { ++pers; });
    EXPECT_TRUE(c.IsOver());
    c.Update(0.1f);
    EXPECT_EQ(ticks, 0) << "stopped until started";
    // False means not just once: the countdown begins a new period after each end.
    c.Start(false);
    EXPECT_FALSE(c.IsOver());
    // Thirty updates of 0.1 s cover three periods of 1 s. That gives 30 ticks, an end after each
    // period and one passing of the half-way share in each.
    for (int i = 0; i < 30; ++i) c.Update(0.1f);  // 3 s
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(pers, 3);
    EXPECT_GT(c.NowTime(), 0.0f) << "still running";
}

TEST(Countdown, OnceEndsAndStaysOverAndStartImmediateRunsTheMethodFirst) {
    int ends = 0, pers = 0;
    Countdown c(
        0.5f, [&] { ++ends; }, {}, 0.9f, [&] { ++pers; });
    // Runs the end method at once and then counts down as usual, which makes two ends in all.
    c.StartImmediate(true);
    EXPECT_EQ(ends, 1);
    // One second is twice the period, so a countdown that failed to stay over would end a third
    // time.
    for (int i = 0; i < 10; ++i) c.Update(0.1f);
    EXPECT_EQ(ends, 2);
    // The share of 0.9 lies at 0.45 s, between the fourth update at 0.4 s and the fifth at 0.5 s.
    // The fifth therefore passes the share and the end together, and neither call may be lost.
    EXPECT_EQ(pers, 1) << "the last tick passes the share";
    EXPECT_TRUE(c.IsOver());
    EXPECT_FLOAT_EQ(c.NowPer(), 1.0f);
    // This form replaces the period as well: 0.5 s of 2 s gives a share of 0.25.
    c.Start(2.0f, true);
    c.Update(0.5f);
    EXPECT_FLOAT_EQ(c.NowPer(), 0.25f);
    c.Stop();
    // Long enough to finish the period, so the unchanged count shows that a stopped countdown
    // ignores time.
    c.Update(5.0f);
    EXPECT_EQ(ends, 2);
}

TEST_F(WidgetTest, SwitchToggleShowsItsLookAndRaisesOnClicksAndEverySet) {
    engine::GameObject& root = UiObject(ctx, canvas, "Switch");
    // The three children must exist under these names before the component is added, because it
    // works on them from then on.
    engine::GameObject& on = UiObject(ctx, &root, "On");
    engine::GameObject& off = UiObject(ctx, &root, "Off");
    engine::GameObject& bg = UiObject(ctx, &root, "Bg");
    bg.AddComponent<engine::ui::Image>();
    auto* toggle = new SwitchToggle();  // set DefaultOn before Awake, as a template would
    toggle->DefaultOn = true;
    // The object takes over ownership here. The raw pointer is kept for the checks and stays valid
    // only as long as the object does.
    root.AddComponent(std::unique_ptr<engine::Component>(toggle));
    std::vector<bool> raised;
    toggle->ValueChangedEvent.Add([&](bool v) { raised.push_back(v); });
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_TRUE(raised.empty()) << "creation raises nothing";

    // Calls the click handler of the background directly, without a pointer or a raycast.
    NorkCore::UIEventTrigger::Get(bg).onClick(bg);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    toggle->SetIsOn(false);  // unchanged, still raised
    // One entry from the click and one from the repeated set: listeners hear about a set even when
    // the value stays the same.
    EXPECT_EQ(raised, (std::vector<bool>{false, false}));
}

TEST_F(WidgetTest, UiCompatibilitySwitchesItsOwnModeAndKeepsTheRunsTouchFilter) {
    engine::GameObject& panel = UiObject(ctx, canvas, "Panel");
    auto* rect = engine::ui::AsRect(panel.transform());
    // Centred, the panel covers x from 70 to 470 and y from 280 to 680, so the two points near the
    // corner used below lie outside it.
    rect->SetSizeDelta({400, 400});  // centre of the 540 x 960 screen
    panel.AddComponent<engine::ui::Image>();
    ctx.Frames(1);
    engine::Input& input = engine::Input::Instance();
    engine::GestureRecognizers gestures(input);
    std::vector<engine::Vector2> downs;
    gestures.FingerDown.Add([&](const engine::FingerGesture& g) { downs.push_back(g.position); });
    // A filter installed before, as the framework's gesture executor installs its own: it refuses
    // the left strip of the screen.
    engine::GestureRecognizers::SetGlobalTouchFilter([](int, engine::Vector2 p) { return p.x > 10; });
    // A frame passes after the press and after the release, so that each is processed before the
    // next touch begins.
    auto touch = [&](engine::Vector2 p) {
        input.PointerDown(0, p);
        ctx.Frames(1);
        input.PointerUp(0, p);
        ctx.Frames(1);
    };
    // One point for each outcome: over the panel, free of it and accepted by the filter, and free
    // of it but in the strip up to x = 10 that the filter refuses.
    const engine::Vector2 overUi{270, 480}, clear{20, 20}, strip{5, 20};

    EXPECT_TRUE(UICompatibility::IsCompatibility());
    // With the mode off, touches over UI are dropped. Of the three touches only the clear one
    // remains, since the filter installed earlier still refuses the strip.
    UICompatibility::SetCompatibility(false);
    EXPECT_FALSE(UICompatibility::IsCompatibility());
    touch(overUi);
    touch(clear);
    touch(strip);
    EXPECT_EQ(downs, (std::vector<engine::Vector2>{clear})) << "over UI ignored, the filter still asked";

    UICompatibility::SetCompatibility(true);
    touch(overUi);
    touch(strip);
    // The list was not emptied in between, so the first entry is from the earlier round. Switching
    // back lets the touch over the panel through, while the strip is still refused.
    EXPECT_EQ(downs, (std::vector<engine::Vector2>{clear, overUi})) << "the filter survives the switch";
}

}  // namespace

// The move runs on real time (it plays over a paused level), goes out and back over and over,
// and a hidden object rests where it started, however far the move had gone.
TEST_F(WidgetTest, YoyoMoveSwingsOnRealTimeWhileShownAndRestsWhenHidden) {
    engine::GameObject& go = UiObject(ctx, canvas, "Hand");
    auto* rect = engine::ui::AsRect(go.transform());
    rect->SetAnchoredPosition({10, 20});
    go.SetActive(false);
    auto& move = go.AddComponent<YoyoMove>();
    move.offset = {100, -50};
    move.duration = 0.5f;
    engine::Time::SetTimeScale(0.0f);
    go.SetActive(true);
    struct Step {
        double at;  // seconds since shown
        float x, y;
    };
    double now = 0;
    for (const Step& s : {Step{0.5, 110, -30}, Step{1.0, 10, 20}, Step{1.25, 60, -5}, Step{1.5, 110, -30}}) {
        ctx.Simulate(s.at - now);
        now = s.at;
        // A tween made during a frame starts with the next one: up to a frame's way behind mid-swing.
        EXPECT_NEAR(rect->anchoredPosition().x, s.x, 6.0f) << s.at;
        EXPECT_NEAR(rect->anchoredPosition().y, s.y, 3.0f) << s.at;
    }
    ctx.Simulate(0.2);
    go.SetActive(false);
    EXPECT_EQ(rect->anchoredPosition().x, 10);
    EXPECT_EQ(rect->anchoredPosition().y, 20);
    EXPECT_EQ(move.tween(), nullptr);
    ctx.Simulate(0.3);
    EXPECT_EQ(rect->anchoredPosition().x, 10) << "no move left running while hidden";
    go.SetActive(true);
    ctx.Simulate(0.25);
    EXPECT_NEAR(rect->anchoredPosition().x, 60, 6.0f) << "shown again, it starts from its rest";
    engine::Time::SetTimeScale(1.0f);
}
