/*
 * Runs the widget gallery in a bare canvas together with the toast panel it writes to.
 * ShowGallery() makes the gallery visible, after which it sends toasts in turn to UIMsgHint and
 * counts joystick moves until it is hidden. The toast panel is therefore added first, and the
 * toasts are counted as its children.
 */
#include "WidgetFixture.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Text.h"
#include "screens/widgets/UIGallery.h"
#include "screens/widgets/UIHint.h"
#include "screens/widgets/UIMsgHint.h"

namespace {

class GalleryTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        hints = AddPanel<UIMsgHint>("UI/UIMsgHint");
        ASSERT_NE(hints, nullptr);
    }
    int Toasts() { return hints->transform().childCount(); }
    UIMsgHint* hints = nullptr;
};

TEST_F(GalleryTest, StartsHiddenUnlessAskedForBeforeItWasAdded) {
    UIGallery* hidden = AddPanel<UIGallery>("UI/UIGallery");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_EQ(Toasts(), 0);
    // The first gallery has to be gone at once, so that the second one becomes the instance.
    ctx.scene().DestroyImmediate(&hidden->gameObject());

    // No gallery exists at this point, so the request has to be remembered until one is added.
    UIGallery::ShowGallery();  // as the command line does, before the panels have loaded
    UIGallery* gallery = AddPanel<UIGallery>("UI/UIGallery");
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->gameObject().activeSelf());
    EXPECT_EQ(UIGallery::Instance(), gallery);
}

TEST_F(GalleryTest, AlternatesAnEnglishAndAChineseToast) {
    UIGallery* gallery = AddPanel<UIGallery>("UI/UIGallery");
    UIGallery::ShowGallery();
    ASSERT_TRUE(gallery->gameObject().activeSelf());
    ASSERT_EQ(Toasts(), 1);
    // Long enough for the second toast and short enough that the first, which lives a little over
    // two seconds, is still there to be compared.
    ctx.Simulate(1.3);
    ASSERT_EQ(Toasts(), 2);
    auto text = [&](int i) {
        return hints->transform().GetChild(i)->gameObject().GetComponent<UIHint>()->content()->text();
    };
    EXPECT_EQ(text(0), gallery->englishToast);
    EXPECT_EQ(text(1), gallery->chineseToast);
}

TEST_F(GalleryTest, JoystickReportsNothingWhileItsPanelIsHidden) {
    UIGallery* gallery = AddPanel<UIGallery>("UI/UIGallery");
    ASSERT_NE(gallery->joystick(), nullptr);
    // The stick stays fully to the right for the whole test, so the count can change only with the
    // panel's visibility.
    engine::Input::Instance().SetScriptJoystick(engine::Vector2{1.0f, 0.0f});
    ctx.Frames(10);
    EXPECT_EQ(gallery->joystickMoves(), 0);

    gallery->Show();
    ctx.Frames(10);
    EXPECT_GT(gallery->joystickMoves(), 0);
    EXPECT_NEAR(gallery->lastDeflection().x, 1.0f, 1e-4f);

    gallery->Hide();
    // Read after hiding, so the ten frames that follow must add nothing to it.
    const int moves = gallery->joystickMoves();
    ctx.Frames(10);
    EXPECT_EQ(gallery->joystickMoves(), moves);
}

}  // namespace
