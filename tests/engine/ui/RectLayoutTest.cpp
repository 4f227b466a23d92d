#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "support/Checked.h"

namespace uitest {

namespace {

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    engine::ui::Rect expectedScreen;  // pixels, origin bottom-left
};

}  // namespace

TEST_F(UiFixture, RectsResolveAnchorsPivotAndScalerToScreenPixels) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, -200},
         {200, 100},
         {270, 355, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {5, 925, 50, 25}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {10, 20, 520, 920}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {0, 15, 540, 100}},
    };
    for (const auto& c : cases) {
        RectTransform& rt = Rect(c.name, {}, {});
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetSizeDelta(c.sizeDelta);
        engine::ui::Rect r = rt.ScreenRect();
        EXPECT_NEAR(r.x, c.expectedScreen.x, 1e-3) << c.name;
        EXPECT_NEAR(r.y, c.expectedScreen.y, 1e-3) << c.name;
        EXPECT_NEAR(r.width, c.expectedScreen.width, 1e-3) << c.name;
        EXPECT_NEAR(r.height, c.expectedScreen.height, 1e-3) << c.name;
    }
}

TEST_F(UiFixture, NestedScaleAndParentRectCompose) {
    RectTransform& panel = Rect("Panel", {200, 0}, {400, 400});
    panel.SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& child = Rect("Child", {0, 0}, {0, 0}, &panel);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});  // fills the panel
    engine::ui::Rect r = child.ScreenRect();
    // The panel's 400 units at half scale on a half-scale canvas: 100 pixels, centred 100 px right.
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.center().x, 370, 1e-3);
    EXPECT_NEAR(r.center().y, 480, 1e-3);
    Vector2 local;
    ASSERT_TRUE(child.ScreenPointToLocal({370 + 25, 480}, local));
    EXPECT_NEAR(local.x, 100, 1e-3);  // 25 px = 100 units inside the doubly halved panel
}

TEST_F(UiFixture, ScaleFactorFollowsMatchBetweenWidthAndHeight) {
    auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
    struct Case {
        Vector2 screen;
        float match;
        float expected;
        float drawnWidth;  // a screen wider than the reference's shape letterboxes the canvas
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, 0.5f, 540},  // the game's portrait setting: height / reference height
        {{1080, 1000}, 1.0f, 1000.0f / 1920.0f, 562.5f},
        {{1080, 1000}, 0.0f, 1.0f, 562.5f},         // width only
        {{540, 1920}, 0.5f, 0.75f, 540},            // linear mix of 0.5 and 1
        {{390, 844}, 1.0f, 844.0f / 1920.0f, 390},  // narrower than the reference: all of it
    };
    for (const auto& c : cases) {
        ui().SetScreenSize(c.screen);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5);
        canvas->UpdateRootRect();
        EXPECT_NEAR(canvasRect().rect().width * c.expected, c.drawnWidth, 1e-2);
        EXPECT_NEAR(canvasRect().ScreenRect().height, c.screen.y, 1e-2);
        EXPECT_NEAR(canvasRect().ScreenRect().center().x, c.screen.x / 2, 1e-2);
    }
}

TEST_F(UiFixture, PlainTransformFollowsRectAndDirectMovesBecomeAnchoredPositions) {
    RectTransform& rt = Rect("Item", {100, 50}, {10, 10});
    ui().UpdateLayout();
    // World positions of UI objects read as screen pixels.
    EXPECT_NEAR(rt.position().x, 270 + 50, 1e-3);
    EXPECT_NEAR(rt.position().y, 480 + 25, 1e-3);

    rt.SetLocalPosition({0, -200, 0});  // code placing a toast by local position
    EXPECT_TRUE(rt.anchoredPosition() == Vector2(0, -200));
    rt.SetPosition({100, 100, 0});  // a world-space move (fly-in effects)
    EXPECT_NEAR(rt.ScreenCenter().x, 100, 1e-3);
    EXPECT_NEAR(rt.ScreenCenter().y, 100, 1e-3);

    // Adding children must not disturb a rect whose transform was never synced.
    RectTransform& fresh = Rect("Fresh", {30, 40}, {10, 10});
    Rect("Kid", {}, {}, &fresh);
    EXPECT_TRUE(fresh.anchoredPosition() == Vector2(30, 40));
}

TEST_F(UiFixture, RaycastFollowsSiblingOrderSortingAndFilters) {
    Image& back = Img("Back", {0, 0}, {400, 400});
    Image& front = Img("Front", {0, 0}, {200, 200});
    Vector2 centre = Screen({0, 0});

    auto top = [&] {
        auto hits = ui().Raycast(centre);
        return hits.empty() ? std::string("-") : hits.front().gameObject->name();
    };
    EXPECT_EQ(top(), "Front");
    EXPECT_EQ(ui().Raycast(centre).size(), 2u);

    front.transform().SetAsFirstSibling();  // now drawn first, i.e. below
    EXPECT_EQ(top(), "Back");

    back.SetRaycastTarget(false);
    EXPECT_EQ(top(), "Front");
    back.SetRaycastTarget(true);

    // A nested canvas that overrides sorting draws above later siblings; without its own
    // raycaster the pointer goes through it.
    Canvas& lifted = front.gameObject().AddComponent<Canvas>();
    lifted.SetOverrideSorting(true);
    lifted.SetSortingOrder(5);
    EXPECT_EQ(top(), "Back");
    front.gameObject().AddComponent<GraphicRaycaster>();
    EXPECT_EQ(top(), "Front");
    EXPECT_EQ(testsupport::Last(ui().BuildFrame().items, "drawn items").graphic, &front);

    // Masked-out parts and hidden objects take no hits.
    Image& clipped = Img("Clipped", {-300, 0}, {100, 100}, &Rect("Mask", {300, 0}, {100, 100}).transform());
    auto hitsClipped = [&] {
        for (const auto& h : ui().Raycast(centre)) {
            if (h.graphic == &clipped) return true;
        }
        return false;
    };
    EXPECT_TRUE(hitsClipped());
    clipped.transform().parent()->gameObject().AddComponent<RectMask2D>();
    EXPECT_FALSE(hitsClipped());
    front.gameObject().SetActive(false);
    EXPECT_EQ(top(), "Back");
}

}  // namespace uitest
