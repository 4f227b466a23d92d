/*
 * Checks the two widgets that lie over the other screens: short toast messages and the full-screen
 * mask used while a level loads. Both run on unscaled time, which the tests show by stopping the
 * time scale and then stepping frames. A toast is a child of its panel and destroys itself at the
 * end of its life, while the mask is one lasting object that fades in, blocks input, fades out and
 * is switched off. The checks depend on the sums of the simulated times, so changing one step
 * shifts those after it.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/widgets/AllUIMask.h"
#include "screens/widgets/UIHint.h"
#include "screens/widgets/UIMsgHint.h"

namespace {

class ToastTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        hints = AddPanel<UIMsgHint>("UI/UIMsgHint");
        ASSERT_NE(hints, nullptr);
        ASSERT_EQ(UIMsgHint::Instance(), hints);
    }
    int ToastsAlive() { return static_cast<int>(hints->transform().childCount()); }
    UIMsgHint* hints = nullptr;
};

TEST_F(ToastTest, WidthIsTextWidthPlusFiftyForShortAndLongMessages) {
    const std::vector<std::string> messages = {"OK", "体力不足",
                                               "Not enough coins: watch a video to get more"};
    for (const std::string& msg : messages) {
        UIHint* hint = hints->ShowHind(msg, "#FFFFFF");
        ASSERT_NE(hint, nullptr) << msg;
        engine::ui::Text* text = hint->content();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), msg);
        EXPECT_GT(text->preferredWidth(), 0.0f) << msg;
        auto* rect = engine::ui::AsRect(hint->transform());
        // The box follows the measured text with 50 units added: a text 200 wide gives a box of
        // 250.
        EXPECT_FLOAT_EQ(rect->rect().width, text->preferredWidth() + 50.0f) << msg;
        EXPECT_FLOAT_EQ(rect->rect().height, 96.0f) << "the height stays";
    }
}

TEST_F(ToastTest, ColourIsAppliedAndABadColourKeepsTheTemplatesColour) {
    UIHint* red = hints->ShowHind("a", "#FF0000");
    EXPECT_EQ(red->content()->color().ToHtml(), "#FF0000");
    // The log's counter is shared by the whole run, so only the difference is checked.
    const std::size_t warnings = engine::Log::WarningCount();
    UIHint* bad = hints->ShowHind("b", "red-ish");
    ASSERT_NE(bad, nullptr);
    // The template's white, although a red toast was made just before: a colour set on one toast
    // must not carry over to the next.
    EXPECT_EQ(bad->content()->color().ToHtml(), "#FFFFFF");
    EXPECT_EQ(engine::Log::WarningCount(), warnings + 1);
}

TEST_F(ToastTest, GrowsRisesHoldsFadesAndIsGoneAfterItsLifeEvenWhilePaused) {
    engine::Time::SetTimeScale(0.0f);  // toasts run on real time
    UIHint* hint = hints->ShowHind("体力不足", "#FFFFFF");
    ASSERT_NE(hint, nullptr);
    // The reference turns false when the object is destroyed, which is how the end of the toast is
    // noticed. The plain hint pointer must not be used after that.
    engine::Ref<engine::GameObject> go = &hint->gameObject();
    ctx.Frames(1);
    // The toast starts at half its size. The tolerance leaves room for the growth of the one frame
    // that has passed.
    EXPECT_NEAR(hint->transform().localScale().x, 0.5f, 0.05f);
    ctx.Simulate(0.8);  // past the 0.7 s grow
    EXPECT_FLOAT_EQ(hint->transform().localScale().x, 1.0f);
    // It starts at y = -200 and has risen by 50 when the growing ends.
    EXPECT_NEAR(hint->transform().localPosition().y, -150.0f, 0.01f);
    auto* group = hint->gameObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // holding
    ctx.Simulate(1.15);                     // 1.95 s: fading
    // Fatal, because the lines below read a component of this object.
    ASSERT_TRUE(go);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    ctx.Simulate(0.2);  // 2.15 s: still there
    EXPECT_TRUE(go);
    ctx.Simulate(0.1);  // 2.25 s
    EXPECT_FALSE(go);
    EXPECT_EQ(ToastsAlive(), 0);
}

TEST_F(ToastTest, TwoToastsOverlapAtTheStartAndBothLiveTheirFullLife) {
    engine::Ref<engine::GameObject> first = &hints->ShowHind("first", "#FFFFFF")->gameObject();
    ctx.Simulate(0.5);
    UIHint* secondHint = hints->ShowHind("second", "#FFFFFF");
    engine::Ref<engine::GameObject> second = &secondHint->gameObject();
    // The second toast starts at the common position even though the first is still there; neither
    // pushes the other away.
    EXPECT_FLOAT_EQ(secondHint->startPosition().y, -200.0f);
    EXPECT_EQ(ToastsAlive(), 2);
    // The first is now 0.5 + 1.8 = 2.3 s old and past its life of about 2.2 s. The second is at
    // 1.8 s and reaches 2.3 s with the next step.
    ctx.Simulate(1.8);  // 2.3 s after the first
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    ctx.Simulate(0.5);
    EXPECT_FALSE(second);
}

TEST_F(ToastTest, ASecondMessageOnTheSameToastRestartsItInsteadOfDestroyingIt) {
    UIHint* hint = hints->ShowHind("first", "#FFFFFF");
    engine::Ref<engine::GameObject> go = &hint->gameObject();
    ctx.Simulate(1.0);
    hint->SetMsg({0, -200, 0}, "second", "#FFFFFF");
    // Three seconds after the first message, well past a single life, but two after the second. If
    // the first run's end were still pending, the toast would be gone here.
    ctx.Simulate(2.0);
    ASSERT_TRUE(go);
    EXPECT_EQ(hint->content()->text(), "second");
    ctx.Simulate(0.3);
    EXPECT_FALSE(go);
}

TEST_F(ToastTest, AMissingToastTemplateIsLoggedAndShowsNothing) {
    hints->hintTemplate = "UI/NoSuchToast";
    const std::size_t errors = engine::Log::ErrorCount();
    // Callers get null when the template can't be loaded, so they have to check before using the
    // result.
    EXPECT_EQ(hints->ShowHind("x", "#FFFFFF"), nullptr);
    EXPECT_EQ(ToastsAlive(), 0);
    EXPECT_GT(engine::Log::ErrorCount(), errors);
}

class MaskTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        mask = AddPanel<AllUIMask>("UI/AllUIMask");
        ASSERT_NE(mask, nullptr);
        ASSERT_EQ(AllUIMask::Instance(), mask);
        engine::Time::SetTimeScale(0.0f);  // the game is paused while a level loads
    }
    float Alpha() { return mask->canvasGroup()->alpha(); }
    AllUIMask* mask = nullptr;
};

TEST_F(MaskTest, StartsHiddenAndShowFadesInOnUnscaledTimeThenCallsBack) {
    EXPECT_FALSE(mask->gameObject().activeSelf());
    int shown = 0;
    mask->Show([&] { ++shown; });
    EXPECT_TRUE(mask->gameObject().activeSelf());
    EXPECT_TRUE(mask->canvasGroup()->blocksRaycasts());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Half of the 0.5 s fade, so a linear fade stands at 0.5. The next step brings the total to
    // 0.55 s and past the end.
    ctx.Simulate(0.25);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);  // linear
    // The callback belongs to the end of the fade, when the screen is fully covered, and must not
    // come earlier.
    EXPECT_EQ(shown, 0);
    ctx.Simulate(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(shown, 1);
    // While shown it takes every pointer hit.
    EXPECT_TRUE(engine::ui::EventSystem::current()->IsPointerOverUi({270, 480}));
}

TEST_F(MaskTest, CloseLetsInputThroughFadesOutAndHides) {
    mask->Show();
    // Waits out the whole fade in, so that Close() starts from full opacity with no running fade
    // to finish.
    ctx.Simulate(0.6);
    int closed = 0;
    mask->Close([&] { ++closed; });
    // Input is let through as soon as Close() is called, before the mask has begun to fade.
    EXPECT_FALSE(mask->canvasGroup()->blocksRaycasts());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // Fading out takes 1.5 s, so 0.75 s is the middle. The object must stay active until the fade
    // has ended, at 1.55 s in the last step.
    ctx.Simulate(0.75);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(mask->gameObject().activeSelf());
    ctx.Simulate(0.8);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(mask->gameObject().activeSelf());
}

TEST_F(MaskTest, ANewFadeFinishesTheRunningOneSoEveryCallbackRunsOnce) {
    int shown = 0, closed = 0;
    mask->Show([&] { ++shown; });
    // Only a fifth of the fade in has run when Close() comes.
    ctx.Simulate(0.1);
    mask->Close([&] { ++closed; });
    // Checked without a frame in between: Close() itself completes the first fade and runs its
    // callback. Code waiting for the mask to be shown would otherwise never be told.
    EXPECT_EQ(shown, 1);
    ctx.Simulate(2.0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(mask->gameObject().activeSelf());
}

}  // namespace
