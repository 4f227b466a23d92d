/*
 * Runs the tween shortcuts for widgets and materials on real UI objects in frames of 0.1 s. As
 * with plain tweens, the first frame only starts a tween, so a duration of 1 s takes 11 frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

class WidgetTweenTest : public uitest::UiFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.Step(0.1);
    }
};

TEST_F(WidgetTweenTest, MaskFadesOnUnscaledTimeWhileGameTimeWidgetsWait) {
    RectTransform& maskRect = Rect("AllUIMask", {0, 0}, {1080, 1920});
    auto& mask = maskRect.gameObject().AddComponent<CanvasGroup>();
    Image& icon = Img("PropIcon", {0, 0}, {50, 50});
    mask.SetAlpha(0.0f);
    Time::SetTimeScale(0.0f);
    bool shown = false;
    DOFade(mask, 1.0f, 0.5f)->SetEase(Ease::Linear)->SetUpdate(true)->OnComplete([&] { shown = true; });
    DOFillAmount(icon, 0.0f, 0.5f)->SetEase(Ease::Linear);
    Frames(1);
    // 0.3 s of 0.5 s on a linear ease gives 0.6.
    Frames(3);
    EXPECT_NEAR(mask.alpha(), 0.6f, 1e-4f);
    Frames(2);
    EXPECT_FLOAT_EQ(mask.alpha(), 1.0f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(icon.fillAmount(), 1.0f);  // game time stands still
    Time::SetTimeScale(1.0f);
    // Five frames suffice because the start frame passed while time was frozen.
    Frames(5);
    EXPECT_FLOAT_EQ(icon.fillAmount(), 0.0f);
}

TEST_F(WidgetTweenTest, AnchoredMovesColoursSlidersAndKillByWidget) {
    RectTransform& upgrade = Rect("Upgrade", {270, -60}, {200, 100});
    DOAnchorPosX(upgrade, -460.0f, 1.0f)->SetEase(Ease::OutQuad);
    Frames(11);
    // Only x is tweened; y keeps its -60.
    EXPECT_EQ(upgrade.anchoredPosition(), (Vector2{-460.0f, -60.0f}));

    Slider& bar = Rect("CoinSlider", {0, 0}, {300, 20}).gameObject().AddComponent<Slider>();
    bar.SetMaxValue(10.0f);
    DOValue(bar, 25.0f, 0.2f)->SetEase(Ease::Linear);  // the slider caps at its maximum
    // The tween writes 12.5 and then 25, and the slider holds both at 10.
    Frames(3);
    EXPECT_FLOAT_EQ(bar.value(), 10.0f);

    Image& frame = Img("Frame", {0, 0}, {10, 10});
    DOColor(frame, Color::red(), 1.0f);
    Frames(3);
    // The widget itself is the target, so its tweens can be found without keeping a handle.
    EXPECT_EQ(DOKill(frame), 1);
    EXPECT_FALSE(Tweens::IsTweening(&frame));
}

TEST_F(WidgetTweenTest, MaterialColourTweensAndOrthoSize) {
    auto mat = std::make_shared<Material>(ShaderKind::Lit, Color::white());
    DOColor(mat, Color::red(), "_MainColor", 0.2f)->SetEase(Ease::Linear)->SetUpdate(true);
    Frames(1);
    Frames(1);
    // Half way from white to red, green has fallen from 1 to 0.5.
    EXPECT_NEAR(mat->GetColor("_MainColor").g, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(mat->GetColor("_MainColor"), Color::red());
    DOColor(mat, Color::blue(), "_EmissionColor", 1.0f);
    mat.reset();  // nothing holds the material: the tween writes nowhere and still ends
    // One start frame and 1.1 s, enough to pass the 1 s duration.
    Frames(12);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
